// A copy of the pictures an insertion job is about to take in, kept in a new folder of the
// image-backup folder of the settings.
#pragma once

// 1 when the copy was made or is not wanted (albums being built automatically, or the first
// file already lies in another album of the bookshelf); 0 without a backup folder or file
// list, or after message 1774 when a copy fails.
int CopySourceFilesToTemp();
