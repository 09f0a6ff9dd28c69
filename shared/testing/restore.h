// Puts a variable back to the value it had when the guard was made, at the end of its scope: a
// test that changes a global cannot leave it changed for the next test, also when an assertion
// ends the test early.
#pragma once
#include <utility>

namespace testing_util {

template <class T> class RestoreOnExit {
public:
    explicit RestoreOnExit(T &var) : m_var(var), m_saved(var) {}
    ~RestoreOnExit() { m_var = m_saved; }
    RestoreOnExit(const RestoreOnExit &) = delete;
    RestoreOnExit &operator=(const RestoreOnExit &) = delete;

private:
    T &m_var;
    T m_saved;
};

}  // namespace testing_util
