// The hand-off settings ([OPTION] of "G_OUTPUTXML.dat") the photo and index writers read,
// each only for the editions that read it (the others see its neutral value).
#pragma once
#include <string>

struct PhotoXmlOptions {
    int folder = 0;
    int othrsData = 0;
    int xml = 0;
    std::wstring othrsDataCreateFlag = L"00000";
    int jname = 0;
    int sheet = 0;
    int koujiChange = 0;
    std::wstring koujiJh;   // standard text of the index file when koujiChange is 1
    std::wstring syashiJh;  // standard text of the photo file when koujiChange is 1
    std::wstring calsMdb;   // support-tool database of the registration-driven folders
};

PhotoXmlOptions ReadPhotoXmlOptions(int nPlanFlag);

// What is added to a stored medium number before it is written: 0 where the media step
// already counted from 1 (othrsData 1, or xml and folder both 1), else 1.
int PhotoXmlMediaOffset(const PhotoXmlOptions &options);
