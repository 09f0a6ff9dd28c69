// The scrapbook album made from loose scrap files of the bookshelf.
#pragma once

void CreateScrapbookFromScrapFolder();
