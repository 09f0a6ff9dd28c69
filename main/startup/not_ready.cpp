#include "main/startup/not_ready.h"
#include "main/startup/message_boxes.h"

int ShowNotReady(HWND owner)
{
    ShowInformation3(owner, L"この機能はまだ使用できません。", nullptr, 0);
    return 0;
}
