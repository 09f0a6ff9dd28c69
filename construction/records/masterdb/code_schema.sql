-- Master-code database "Code.mdb": the code lists of the public records systems that the
-- item checks, the legacy record imports and the code-selection dialogs read. Every column
-- is text, as the readers expect.
CREATE TABLE JyusyoKen (KenCode TEXT, KenName TEXT);
CREATE TABLE JyusyoShi (KenCode TEXT, ShiCode TEXT, ShiName TEXT, JyusyoCode TEXT, JyusyoName TEXT);
CREATE TABLE SuikeiRosenKubun (KubunCode TEXT, KubunName TEXT);
CREATE TABLE SuikeiRosenSyurui (KubunCode TEXT, SyuruiCode TEXT, SyuruiName TEXT);
CREATE TABLE SuikeiRosenSyousai (KubunCode TEXT, SyuruiCode TEXT, SyousaiCode TEXT, SyousaiName TEXT,
                                 SuikeirosenCode TEXT, SuikeirosenName TEXT);
CREATE TABLE GyomuBunyaNaiyou (BumonCode TEXT, SyousaiCode TEXT, DankaiCode TEXT, NaiyouCode TEXT, NaiyouName TEXT,
                               BunyaCode TEXT);
CREATE TABLE GyomuKeyword (BunyaCode TEXT, DaiBunruiCode TEXT, ChuBunruiCode TEXT, GyomuKeyCode TEXT,
                           GyomuKeyword TEXT, "Index" TEXT);
CREATE TABLE TecrisCodeList (KikanCode TEXT, KikanName TEXT);
CREATE TABLE Bunya (BunyaCode TEXT, Bunya TEXT);
CREATE TABLE Gyousyu (GyousyuCode TEXT, Gyousyu TEXT);
CREATE TABLE Kousyu (KousyuCode TEXT, KousyuName TEXT);
CREATE TABLE Kouhou (KousyuCode TEXT, KouhouCode TEXT, KouhouName TEXT);
CREATE TABLE CorinsCodeList (KikanCode TEXT, DaiBunruiCode TEXT, ChuBunruiCode TEXT, SyoBunruiCode TEXT,
                             SaiBunruiCode TEXT, ChuBunruiName TEXT, SyoBunruiName TEXT, SaiBunruiName TEXT);
