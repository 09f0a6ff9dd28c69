// The import wizard's work apart from its windows: the start, the root classification, the
// summary and the hand-off file.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "VC_MODULE/Quillin/quillin_state.h"

// Empty when the three arguments are there (taken into the state), else the refusal text.
std::wstring TakeStartArguments(const std::vector<std::wstring> &args, QuillinState &s);

// The delivery root page.
unsigned long CheckPathExists(const std::wstring &folder);
bool HasXmlAndDtd(const std::wstring &folder);
bool HasPhotoDtd(const std::wstring &folder);
bool IsXmlDtdTree(const std::wstring &folder);
bool IsImageFolder(const std::wstring &folder);
// 0 not recognised, 1 standard delivery (root in *root, plan flag in *plan), 2 building repair.
int ClassifyDeliveryRoot(const std::wstring &folder, std::wstring *root, int *plan);

// The target hierarchy page.
std::wstring JoinPath(const std::wstring &path, const std::wstring &name);
// Photos directly in the folder; those of all folders below it are added to *nested.
int CountPhotos(const std::wstring &folder, int *nested);
std::wstring FolderLabel(const std::wstring &name, int count);
// The folder name of an item label ("name (12 枚)" → "name").
std::wstring LabelName(const std::wstring &label);

// The bookshelf folder page: the default folder and the path form (empty when good, else the message).
std::wstring DefaultBookshelfDir(const QuillinState &s);
std::wstring CheckBookshelfPathForm(const std::wstring &path);

// The standard and record pages: one line of the listing split into item and value.
void SplitListingLine(const std::wstring &line, std::wstring *item, std::wstring *value);
// The value cut into rows of w characters (w 0: one row).
std::vector<std::wstring> WrapValue(const std::wstring &value, size_t w);

// The summary and the hand-off file.
std::vector<std::pair<std::wstring, std::wstring>> ImportSummaryRows(const QuillinState &s);
std::wstring InputHandOffPath(const QuillinState &s);
bool WriteInputHandOff(const QuillinState &s, const std::wstring &path);
