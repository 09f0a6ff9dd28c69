-- Orderer code list "CORINS.mdb": the orderer classes of a CORINS orderer code, read when a
-- construction record is imported.
CREATE TABLE CorinsCodeList (KikanCode TEXT, ChuBunruiName TEXT, SyoBunruiName TEXT, SaiBunruiName TEXT);
