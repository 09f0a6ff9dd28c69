// Resource ids of Maltrevi.dll.
#pragma once
#define IDR_MAINFRAME 128
#define IDB_KAISOU_IMAGES 1131

#define IDD_MALTREVI_DIALOG 102
#define IDD_GYOUMUBUNYA 130
#define IDD_KOUSYU 131
#define IDD_KOUJIBUNYA 132
#define IDD_JYUSYO 133
#define IDD_KOUJIGYOUSYU 134
#define IDD_HAXTUTYUUSYA 135
#define IDD_TAISIXYOUSUIKEI 136
#define IDD_GYOUMUKEY 137
#define IDD_ROSENJYOUHOU 138
#define IDD_KOUHOU 139
#define IDD_GYOUMUKEYWORD 140
#define IDD_CREATE_ABM 1102

// The lists of the selection dialogs, from the left.
#define IDC_LIST1 1007
#define IDC_LIST2 1008
#define IDC_LIST3 1009
#define IDC_LIST4 1010

// The test dialog's choices.
#define IDC_TEST_RADIO0 1000

// The water-system and route information dialog.
#define IDC_RJ_CODE 1011
#define IDC_RJ_SELECT 1012
#define IDC_RJ_DIVISION 1014
#define IDC_RJ_NAME 1016
#define IDC_RJ_CODE_LABEL 1023
#define IDC_RJ_RIVER_CODE 1024
#define IDC_RJ_NAME_LABEL 1026
#define IDC_RJ_HINT 8001

// The album-creation dialog.
#define IDC_ABM_TREE 11001
#define IDC_ABM_NAME 11002
#define IDC_ABM_LABEL1 11003
#define IDC_ABM_LABEL3 11004
#define IDC_ABM_LABEL2 11005
#define IDC_ABM_LABEL4 11006
#define IDC_ABM_LABEL5 11007
#define IDC_ABM_ITEM1 11008
#define IDC_ABM_ITEM2 11009
#define IDC_ABM_ITEM3 11010
#define IDC_ABM_ITEM4 11011
#define IDC_ABM_ITEM5 11012
#define IDC_ABM_SET 11013
