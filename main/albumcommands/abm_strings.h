// String numbers of the album commands' messages and texts (albumcommands.rc).
#pragma once
#include "main/storage/abm_facts.h"  // IDS_NEW_ALBUM_TITLE
#include "main/startup/message_boxes.h"

enum : unsigned {
    IDS_LAST_FRAME = 1225,
    IDS_INSERT_FAILED_GO_ON = 1547,    // a file could not be taken in: go on?
    IDS_INSERT_FAILED = 1548,
    IDS_WRITE_FAILED = 1609,
    IDS_NAME_TOO_LONG = 1617,
    IDS_RENAME_FAILED = 1657,
    IDS_FRAME_COUNT_FAILED = 1658,
    IDS_RENAME_NO_PICTURE = 1771,
    IDS_SHRINK_DELETES = 1835,
    IDS_SHRINK_DELETES_LINKED = 1847,
    IDS_READ_IMAGE_FILE = 1002,        // "画像ファイルを読み込み"
    IDS_REALLY_RUN = 2024,
    IDS_IMAGE_FILE_FILTER = 2508,      // pictures, then all files
    IDS_TRASH_ALBUM_TITLE = 2481,      // "削除した画像"
    IDS_TRASH_FAILED = 29010,          // the deleted-images album could not take the picture
    IDS_LOCAL_HTML_IN_SUBFOLDER = 1254,  // a local web page lies directly in "_HTML_"
    IDS_LINK_FOLDER_GONE = 1454,       // "リンクフォルダ %s は存在しません。..."
    IDS_LINK_DROPPED_DRAWING = 32441,  // the dropped picture as the target photo's reference drawing?
};
