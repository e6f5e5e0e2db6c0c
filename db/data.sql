-- The shared data database as shipped: tables, keys, indexes and lookup rows.
-- Statements are in the file-database dialect; makedb builds IntakeDB.mdb from
-- it, or the same tables on a MariaDB/MySQL server.

-- The site's shared settings row.
CREATE TABLE INIFile (
  ID COUNTER,
  Version TEXT(20),
  UpdateAppDir TEXT(255),
  FYStartMonth SHORT,
  ContractNumber TEXT(50),
  ProgramName TEXT(50)
);
INSERT INTO INIFile (Version, UpdateAppDir, FYStartMonth, ContractNumber, ProgramName) VALUES ('3.10.0', '', 7, '', 'Intake');

-- The program's users. Password holds a one-way hash, never the password.
CREATE TABLE UserNames (
  ID LONG NOT NULL,
  UserName TEXT(50),
  [Password] TEXT(255),
  FirstName TEXT(50),
  LastName TEXT(50),
  [Name] TEXT(101),
  UserType SHORT,
  Ext TEXT(50),
  Email TEXT(100),
  JobTitleID LONG,
  DateOfLastUpdate DATETIME,
  IsActive YESNO,
  DepartmentNo SHORT,
  Manager SHORT,
  MgrID LONG,
  CONSTRAINT PK_UserNames PRIMARY KEY (ID)
);
CREATE INDEX IX_UserNames_UserName ON UserNames (UserName);
CREATE INDEX IX_UserNames_Name ON UserNames (LastName, FirstName);

-- The kinds of user; 0 or less cannot sign in.
CREATE TABLE UserTypes (
  ID SHORT NOT NULL,
  UserType TEXT(50),
  CONSTRAINT PK_UserTypes PRIMARY KEY (ID)
);
