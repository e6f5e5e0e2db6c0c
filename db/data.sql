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

-- Job titles: GroupID 1 titles of the department's counselors, 2 titles of the
-- program's own users. JobTitleShort is printed after a provider's name on the
-- service-plan printouts ("Pat Lee/ES").
CREATE TABLE JobTitles (
  ID LONG NOT NULL,
  JobTitle TEXT(100),
  JobTitleShort TEXT(20),
  GroupID SHORT,
  CONSTRAINT PK_JobTitles PRIMARY KEY (ID)
);
CREATE INDEX IX_JobTitles_GroupID ON JobTitles (GroupID, JobTitle);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (1, 'Rehabilitation Counselor', 'RC', 1);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (2, 'Senior Rehabilitation Counselor', 'SRC', 1);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (3, 'Rehabilitation Supervisor', 'RS', 1);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (4, 'Employment Specialist', 'ES', 2);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (5, 'Access Technology Specialist', 'ATS', 2);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (6, 'Skills Trainer', 'ST', 2);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (7, 'Case Manager', 'CM', 2);
INSERT INTO JobTitles (ID, JobTitle, JobTitleShort, GroupID) VALUES (8, 'Program Manager', 'PM', 2);

-- Service plans. TableName names the plan table that holds a client's plan
-- rows; only the four plan tables below are ever named. GroupID is the plan's
-- service code, compared as text with StateAuthorization.ServiceCode
-- (1 OST, department code 40; 2 EPJDP, department code 69). IsJobOnly marks
-- the job placement (4) and job retention (5) plans that the follow-up and
-- placement forms offer. The JAR plans are told apart by their number on the
-- printout: 5 job retention, 6 technical evaluation, 7 accommodation.
CREATE TABLE ServicePlans (
  ServiceID SHORT NOT NULL,
  ServiceDescription TEXT(100),
  TableName TEXT(50),
  GroupID SHORT,
  IsJobOnly YESNO,
  CONSTRAINT PK_ServicePlans PRIMARY KEY (ServiceID)
);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (1, 'Occupational Skills Training', 'VSPOST', 1, False);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (2, 'EPJDP Employment Preparation', 'VSPEPJDP', 2, False);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (3, 'CAST Training', 'VSPCAST', 1, False);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (4, 'Job Placement', 'VSPEPJDP', 2, True);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (5, 'Job Retention', 'VSPJAR', 2, True);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (6, 'Technical Evaluation', 'VSPJAR', 1, False);
INSERT INTO ServicePlans (ServiceID, ServiceDescription, TableName, GroupID, IsJobOnly) VALUES (7, 'Accommodation', 'VSPJAR', 1, False);

-- The department's offices: the district office is the row whose BranchNo is
-- 0, each branch a row with its district's DistNo and its own BranchNo.
-- Phones hold digits only, 0 when none. The site enters its own offices.
CREATE TABLE Districts (
  DistNo LONG NOT NULL,
  BranchNo LONG NOT NULL,
  DistName TEXT(100),
  Address1 TEXT(100),
  Address2 TEXT(100),
  City TEXT(50),
  State TEXT(10),
  ZIP TEXT(10),
  Phone1 TEXT(20),
  Phone2 TEXT(20),
  FAX TEXT(20),
  CONSTRAINT PK_Districts PRIMARY KEY (DistNo, BranchNo)
);
CREATE INDEX IX_Districts_DistName ON Districts (DistName);

-- The department's counselors; never deleted, marked inactive instead.
-- DistNo and BranchNo name their office in Districts.
CREATE TABLE DRCounselors (
  DRCounselorID LONG NOT NULL,
  DistNo LONG,
  BranchNo LONG,
  CounselorName TEXT(100),
  Phone TEXT(20),
  JobTitleID LONG,
  EMail TEXT(100),
  IsActive YESNO,
  CONSTRAINT PK_DRCounselors PRIMARY KEY (DRCounselorID)
);
CREATE INDEX IX_DRCounselors_CounselorName ON DRCounselors (CounselorName);
CREATE INDEX IX_DRCounselors_Office ON DRCounselors (DistNo, BranchNo);

-- The contract goals, one row per service (1 OST, 2 EPJDP); the goals are
-- entered by the site before the first contract report.
CREATE TABLE Contracts (
  ServiceID SHORT NOT NULL,
  ContractNumber TEXT(50),
  CSCTotalClients LONG,
  CSCClientsMonth LONG,
  CONSTRAINT PK_Contracts PRIMARY KEY (ServiceID)
);
INSERT INTO Contracts (ServiceID, ContractNumber, CSCTotalClients, CSCClientsMonth) VALUES (1, '', 0, 0);
INSERT INTO Contracts (ServiceID, ContractNumber, CSCTotalClients, CSCClientsMonth) VALUES (2, '', 0, 0);

-- The client record, one row per client, keyed by the nine-digit Social
-- Security number. Phone numbers hold their digits as text (0 when none);
-- list codes refer to the lookup tables of the intake form.
CREATE TABLE Intake (
  SocSecNo TEXT(9) NOT NULL,
  EnteredBy LONG,
  EntryDate DATETIME,
  StatusID SHORT,
  Dependents SHORT,
  FirstName TEXT(50),
  MidInit TEXT(5),
  LastName TEXT(50),
  Sex TEXT(1),
  Address TEXT(100),
  Citizen YESNO,
  City TEXT(50),
  State TEXT(10),
  ZIP TEXT(10),
  VET YESNO,
  HomePhone TEXT(20),
  WorkPhone TEXT(20),
  Birthdate DATETIME,
  CountyID LONG,
  Email TEXT(100),
  MaritalID LONG,
  EthnicID LONG,
  DateCurrSrv DATETIME,
  FirstDate DATETIME,
  PrevSrvYear1 SHORT,
  PrevSrvYear2 SHORT,
  ProgCSC YESNO,
  ProgPWI YESNO,
  ProgPriv YESNO,
  ProgCOR YESNO,
  TouchType YESNO,
  TypeWPM TEXT(10),
  EmergFirstName TEXT(50),
  EmergLastName TEXT(50),
  EmergAddr TEXT(100),
  EmergCity TEXT(50),
  EmergState TEXT(10),
  EmergZip TEXT(10),
  EmergRelate TEXT(50),
  EmergPhone TEXT(20),
  Visual YESNO,
  Mental YESNO,
  Hearing YESNO,
  Develop YESNO,
  Physical YESNO,
  LegalBlind YESNO,
  Severe YESNO,
  DisabilityDescription MEMO,
  PriDisableID LONG,
  SecDisableID LONG,
  TerDisableID LONG,
  VisionDR TEXT(100),
  VisDRPhone TEXT(20),
  LastEyeExam DATETIME,
  MDName TEXT(100),
  MDPhone TEXT(20),
  LastDRExam DATETIME,
  CurrMeds TEXT(255),
  Allergen TEXT(255),
  Acuity TEXT(100),
  Lighting TEXT(100),
  Fluctuation TEXT(100),
  Contrast TEXT(100),
  Refer TEXT(100),
  OtherRef TEXT(100),
  PrivRehab YESNO,
  RefName TEXT(100),
  Placement YESNO,
  Retention YESNO,
  Consult YESNO,
  Evaluation YESNO,
  EquipLoan YESNO,
  Training YESNO,
  [CAST] YESNO,
  IC YESNO,
  Bene YESNO,
  Employed YESNO,
  OnSite YESNO,
  PASS YESNO,
  EdYears TEXT(10),
  EducationID LONG,
  EdDegree TEXT(100),
  Student YESNO,
  StudLocation TEXT(100),
  StudLong TEXT(50),
  TrainProg TEXT(100),
  Goals MEMO,
  [Memo] MEMO,
  CONSTRAINT PK_Intake PRIMARY KEY (SocSecNo)
);
CREATE INDEX IX_Intake_Name ON Intake (LastName, FirstName, SocSecNo);
CREATE INDEX IX_Intake_DateCurrSrv ON Intake (DateCurrSrv);

-- A count of the changes to a table's rows that other workstations' lists
-- show: every client added, deleted or renamed (number, last or first name)
-- moves Intake's, so a workstation tells by one row whether its client list
-- is still what is stored. A count of clients with the highest number would
-- miss a client added while another is deleted. A database without it is
-- checked by that count.
CREATE TABLE ChangeCounters (
  TableName TEXT(64) NOT NULL,
  Changes LONG NOT NULL,
  CONSTRAINT PK_ChangeCounters PRIMARY KEY (TableName)
);
INSERT INTO ChangeCounters (TableName, Changes) VALUES ('Intake', 0);
CREATE TRIGGER TR_Intake_Added AFTER INSERT ON Intake FOR EACH ROW BEGIN UPDATE ChangeCounters SET Changes = Changes + 1 WHERE TableName = 'Intake'; END;
CREATE TRIGGER TR_Intake_Deleted AFTER DELETE ON Intake FOR EACH ROW BEGIN UPDATE ChangeCounters SET Changes = Changes + 1 WHERE TableName = 'Intake'; END;
CREATE TRIGGER TR_Intake_Renamed AFTER UPDATE ON Intake FOR EACH ROW BEGIN UPDATE ChangeCounters SET Changes = Changes + 1 WHERE TableName = 'Intake' AND (HEX(OLD.SocSecNo) <> HEX(NEW.SocSecNo) OR (OLD.LastName IS NULL) <> (NEW.LastName IS NULL) OR HEX(OLD.LastName) <> HEX(NEW.LastName) OR (OLD.FirstName IS NULL) <> (NEW.FirstName IS NULL) OR HEX(OLD.FirstName) <> HEX(NEW.FirstName)); END;

-- Marital statuses of the intake form's list (Intake.MaritalID).
CREATE TABLE MaritalStatus (
  MaritalID LONG NOT NULL,
  Status TEXT(50),
  CONSTRAINT PK_MaritalStatus PRIMARY KEY (MaritalID)
);
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (1, 'Single');
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (2, 'Married');
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (3, 'Separated');
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (4, 'Divorced');
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (5, 'Widowed');
INSERT INTO MaritalStatus (MaritalID, Status) VALUES (6, 'Domestic Partner');

-- Ethnicities of the intake form's list (Intake.EthnicID).
CREATE TABLE Ethnicities (
  EthnicID LONG NOT NULL,
  Ethnicity TEXT(50),
  CONSTRAINT PK_Ethnicities PRIMARY KEY (EthnicID)
);
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (1, 'White');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (2, 'Black or African American');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (3, 'Hispanic or Latino');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (4, 'Asian');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (5, 'American Indian or Alaska Native');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (6, 'Native Hawaiian or Other Pacific Islander');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (7, 'Two or More Races');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (8, 'Other');
INSERT INTO Ethnicities (EthnicID, Ethnicity) VALUES (9, 'Declined to State');

-- Counties of residence of the intake form's list (Intake.CountyID): the
-- counties of the state the program serves, and one for clients from elsewhere.
CREATE TABLE Counties (
  CountyID LONG NOT NULL,
  CountyName TEXT(50),
  CONSTRAINT PK_Counties PRIMARY KEY (CountyID)
);
INSERT INTO Counties (CountyID, CountyName) VALUES (1, 'Addison');
INSERT INTO Counties (CountyID, CountyName) VALUES (2, 'Bennington');
INSERT INTO Counties (CountyID, CountyName) VALUES (3, 'Caledonia');
INSERT INTO Counties (CountyID, CountyName) VALUES (4, 'Chittenden');
INSERT INTO Counties (CountyID, CountyName) VALUES (5, 'Essex');
INSERT INTO Counties (CountyID, CountyName) VALUES (6, 'Franklin');
INSERT INTO Counties (CountyID, CountyName) VALUES (7, 'Grand Isle');
INSERT INTO Counties (CountyID, CountyName) VALUES (8, 'Lamoille');
INSERT INTO Counties (CountyID, CountyName) VALUES (9, 'Orange');
INSERT INTO Counties (CountyID, CountyName) VALUES (10, 'Orleans');
INSERT INTO Counties (CountyID, CountyName) VALUES (11, 'Rutland');
INSERT INTO Counties (CountyID, CountyName) VALUES (12, 'Washington');
INSERT INTO Counties (CountyID, CountyName) VALUES (13, 'Windham');
INSERT INTO Counties (CountyID, CountyName) VALUES (14, 'Windsor');
INSERT INTO Counties (CountyID, CountyName) VALUES (99, 'Out of State');

-- The department's service authorizations. ServiceCode is "1" (OST) or "2"
-- (EPJDP), kept as text; ID is the highest plus one.
CREATE TABLE StateAuthorization (
  ID LONG NOT NULL,
  SocSecNo TEXT(9),
  DocNo TEXT(50),
  DRCounselorID LONG,
  CSCSvcStartDate DATETIME,
  CSCSvcEndDate DATETIME,
  DRAuth YESNO,
  EntryDate DATETIME,
  ServiceCode TEXT(10),
  EnteredBy LONG,
  CONSTRAINT PK_StateAuthorization PRIMARY KEY (ID)
);
CREATE INDEX IX_StateAuthorization_Client ON StateAuthorization (SocSecNo, DocNo);
CREATE INDEX IX_StateAuthorization_Counselor ON StateAuthorization (DRCounselorID);

-- The case notes of the providers, one row per note. Sequence numbers a
-- client's notes (the client's highest plus one); ProviderID is the
-- UserNames.ID of the provider who saved the note last. A note counts for one
-- program: OST with its contacts and units, or EPJDP with its own, the other
-- pair 0. AuthorizationID is the StateAuthorization.ID the note counts
-- against (none when no authorization is chosen). CSCorCOR, FeeType and
-- Category are read by the reports and never written by the program.
-- CaseNoteID is the row's own number, never shown.
CREATE TABLE CaseNotes (
  CaseNoteID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  Sequence LONG NOT NULL,
  ProviderID LONG,
  [Date] DATETIME,
  Evaluation YESNO,
  Student YESNO,
  JobRetention YESNO,
  PlacedRetained YESNO,
  EquipmentLoan YESNO,
  OnSite YESNO,
  OnSiteTraining YESNO,
  OST YESNO,
  OSTContacts LONG,
  OSTUnits LONG,
  EPJDP YESNO,
  EPJDPContacts LONG,
  EPJDPUnits LONG,
  CaseNote MEMO,
  AuthorizationID LONG,
  EntryDate DATETIME,
  CSCorCOR TEXT(10),
  FeeType TEXT(10),
  Category TEXT(50)
);
CREATE UNIQUE INDEX IX_CaseNotes_Client ON CaseNotes (SocSecNo, Sequence);
CREATE INDEX IX_CaseNotes_Provider ON CaseNotes (ProviderID, [Date]);
-- A client's notes by date, in both views of the journal and the month's
-- history: without it a provider's own view would read all of that
-- provider's notes.
CREATE INDEX IX_CaseNotes_ClientDate ON CaseNotes (SocSecNo, [Date], Sequence);
CREATE INDEX IX_CaseNotes_Authorization ON CaseNotes (AuthorizationID);
-- The notes of a short period (a month's service matrix) by date: without
-- it the server walks every note in client order.
CREATE INDEX IX_CaseNotes_Date ON CaseNotes ([Date]);

-- The follow-ups of a client's job placement or retention, one row per
-- client and case (ServiceID, the job plan); the dates are typed, EntryDate
-- is the date the form was completed. FollowUpID is the row's own number,
-- never shown.
CREATE TABLE FollowUp (
  FollowUpID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  Date30Day DATETIME,
  Date60Day DATETIME,
  Date90Day DATETIME,
  IsCaseClosure YESNO,
  CaseClosureExplain MEMO,
  FollowUpServices MEMO,
  DrCounselorNotified YESNO,
  DrCounselorNotifyDate DATETIME,
  EntryDate DATETIME,
  EnteredBy LONG,
  AuthorizationID LONG
);
CREATE INDEX IX_FollowUp_Client ON FollowUp (SocSecNo, ServiceID);
CREATE INDEX IX_FollowUp_Authorization ON FollowUp (AuthorizationID);

-- A client's job placement or retention with its employer, by job plan
-- (ServiceID 4 placement, 5 retention). PlacementID is the row's own number,
-- never shown.
CREATE TABLE Placements (
  PlacementID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  EntryDate DATETIME,
  DRReferral YESNO,
  AuthorizationID LONG,
  EmployerID LONG,
  HowJobFound MEMO,
  EnteredBy LONG
);
CREATE INDEX IX_Placements_Client ON Placements (SocSecNo, ServiceID);
CREATE INDEX IX_Placements_Authorization ON Placements (AuthorizationID);

-- The closure of a client's case, one row per client and service plan
-- (ServiceID, any plan the client has rows in): when and why it was closed,
-- when the client and the department counselor were told, and when the form
-- was filled in. CaseClosureID is the row's own number, never shown.
CREATE TABLE CaseClosures (
  CaseClosureID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  CloseDate DATETIME,
  ClosureReason MEMO,
  ClientNotificationDate DATETIME,
  CounselorNotificationDate DATETIME,
  EntryDate DATETIME,
  EnteredBy LONG
);
CREATE UNIQUE INDEX IX_CaseClosures_Client ON CaseClosures (SocSecNo, ServiceID);

-- The status reports of authorized services. Sequence numbers the reports
-- over the whole table (the highest plus one).
CREATE TABLE StatusReport (
  Sequence LONG NOT NULL,
  SocSecNo TEXT(9),
  ServiceID SHORT,
  EntryDate DATETIME,
  IncompleteReason MEMO,
  ServicesInProgress MEMO,
  WrittenEvaluationDate DATETIME,
  EnteredBy LONG,
  AuthorizationID LONG,
  CONSTRAINT PK_StatusReport PRIMARY KEY (Sequence)
);
CREATE INDEX IX_StatusReport_Client ON StatusReport (SocSecNo, ServiceID);
CREATE INDEX IX_StatusReport_Authorization ON StatusReport (AuthorizationID);

-- EPJDP vocational service plans, one row per client and plan. The general
-- columns (EntryDate to HrsPerMonth) are alike in all four plan tables; list
-- codes: StatusIPE 0 to 2, the timing lists (VSS...) 0 to 2, SDMLevel 0 to 2,
-- CPPMeetingInterval 0 to 3; provider IDs are UserNames.ID (-1 for none).
CREATE TABLE VSPEPJDP (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  EntryDate DATETIME,
  ProviderID LONG,
  SecondProviderID LONG,
  ThirdProviderID LONG,
  ClientObjectives MEMO,
  StatusIPE SHORT,
  IsWeeklyEmail YESNO,
  IsMonthlyStatus YESNO,
  HrsPerWeek LONG,
  HrsPerMonth LONG,
  EnteredBy LONG,
  SDMPrelimInterview YESNO,
  SDMTesting YESNO,
  SDMLevel SHORT,
  SDMWindow YESNO,
  SDMWord YESNO,
  SDMExcel YESNO,
  SDMAccess YESNO,
  SDMInternet YESNO,
  SDMVisionAssessmentDate DATETIME,
  SDMReferralOST YESNO,
  SDMReferralEvaluation YESNO,
  SDMMentor YESNO,
  SDMInterview YESNO,
  SDMResume YESNO,
  VSSOM SHORT,
  VSSESL SHORT,
  VSSCounseling SHORT,
  VSSTyping SHORT,
  VSSSchooling SHORT,
  VSSCareer SHORT,
  VSSImpressions SHORT,
  VSSOtherDescription TEXT(100),
  VSSOther SHORT,
  JPCADA YESNO,
  JPCDress YESNO,
  JPCAccomplishments YESNO,
  JPCResume YESNO,
  JPCMaster YESNO,
  JPCCover YESNO,
  JPCThankYou YESNO,
  JPCSearch YESNO,
  JPCPower YESNO,
  JPCLegal YESNO,
  JPCInterview YESNO,
  JPCReview YESNO,
  JPCIntroduction YESNO,
  JPCSkills YESNO,
  JPCAccommodation YESNO,
  CPPDevelop YESNO,
  CPPMock YESNO,
  CPPMeetingInterval SHORT,
  JDITechnology YESNO,
  JDIManufacturing YESNO,
  JDISales YESNO,
  JDIEducation YESNO,
  JDIBusiness YESNO,
  JDIEntertainment YESNO,
  JDIHealth YESNO,
  JDISocial YESNO,
  JDIGovernment YESNO,
  JDILaw YESNO,
  JDIOtherDescription TEXT(100),
  CONSTRAINT PK_VSPEPJDP PRIMARY KEY (SocSecNo, ServiceID)
);

-- OST vocational service plans; CDCLevel is the training level 0 to 2.
CREATE TABLE VSPOST (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  EntryDate DATETIME,
  ProviderID LONG,
  SecondProviderID LONG,
  ThirdProviderID LONG,
  ClientObjectives MEMO,
  StatusIPE SHORT,
  IsWeeklyEmail YESNO,
  IsMonthlyStatus YESNO,
  HrsPerWeek LONG,
  HrsPerMonth LONG,
  EnteredBy LONG,
  SDMPrelimInterview YESNO,
  SDMEligibilityTesting YESNO,
  SDMBraille YESNO,
  SDMAudio YESNO,
  SDMLargePrint YESNO,
  SDMCDROM YESNO,
  SDMPCPower YESNO,
  SDMCAST YESNO,
  SDMTraining YESNO,
  SDMOnSite YESNO,
  SDMSkills YESNO,
  CDCLevel SHORT,
  CDCXP YESNO,
  CDCWord YESNO,
  CDCOutlook YESNO,
  CDCIE YESNO,
  CDCExcel YESNO,
  CDCAccess YESNO,
  CDCOutlookExpress YESNO,
  CDCPP YESNO,
  CDCOther YESNO,
  CDCOtherDescription TEXT(100),
  AccessTechnologyTraining TEXT(255),
  NoteBnS YESNO,
  NoteBL YESNO,
  NoteVQT YESNO,
  NoteBT YESNO,
  NoteQT YESNO,
  NoteME YESNO,
  DISPB40 YESNO,
  DISPW40 YESNO,
  DISPR40 YESNO,
  DISPAS40 YESNO,
  DRPVM YESNO,
  ASJAWS YESNO,
  ASWindowEyes YESNO,
  ASZoom1 YESNO,
  ASZoom2 YESNO,
  ASMagic YESNO,
  ASSuperNova YESNO,
  ASOutSpoken YESNO,
  ASJawBone YESNO,
  ASAtlas YESNO,
  ASKurzweil YESNO,
  ASOpenBook YESNO,
  ASZoomBone YESNO,
  CONSTRAINT PK_VSPOST PRIMARY KEY (SocSecNo, ServiceID)
);

-- JAR (access technology services) vocational service plans: the plan's
-- number tells job retention (5), technical evaluation (6) or accommodation (7).
CREATE TABLE VSPJAR (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  EntryDate DATETIME,
  ProviderID LONG,
  SecondProviderID LONG,
  ThirdProviderID LONG,
  ClientObjectives MEMO,
  StatusIPE SHORT,
  IsWeeklyEmail YESNO,
  IsMonthlyStatus YESNO,
  HrsPerWeek LONG,
  HrsPerMonth LONG,
  EnteredBy LONG,
  SDMPrelimInterview YESNO,
  JARReview YESNO,
  JARAnalysis YESNO,
  JARAssessment YESNO,
  JARRestructuring YESNO,
  JARJaws YESNO,
  JARWindowEyes YESNO,
  JARInstallation YESNO,
  JAREquipment YESNO,
  JARReferOST YESNO,
  JARReferVocational YESNO,
  JARReport YESNO,
  JARResearch YESNO,
  JARFollowUp YESNO,
  JARClosure YESNO,
  JAROther YESNO,
  JAROtherDescription TEXT(100),
  CONSTRAINT PK_VSPJAR PRIMARY KEY (SocSecNo, ServiceID)
);

-- CAST vocational service plans.
CREATE TABLE VSPCAST (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  EntryDate DATETIME,
  ProviderID LONG,
  SecondProviderID LONG,
  ThirdProviderID LONG,
  ClientObjectives MEMO,
  StatusIPE SHORT,
  IsWeeklyEmail YESNO,
  IsMonthlyStatus YESNO,
  HrsPerWeek LONG,
  HrsPerMonth LONG,
  EnteredBy LONG,
  SDMPrelimInterview YESNO,
  SDMEligibilityTesting YESNO,
  SDMVisionAssessmentDate DATETIME,
  SDMTechEvalReferral YESNO,
  VSSOM SHORT,
  VSSESL SHORT,
  VSSCounseling SHORT,
  VSSTyping SHORT,
  VSSSchooling SHORT,
  VSSCareer SHORT,
  VSSImpressions SHORT,
  VSSOtherDescription TEXT(100),
  VSSOther SHORT,
  JPCMethods YESNO,
  JPCAttitude YESNO,
  JPCTimeManagement YESNO,
  JPCTelephone YESNO,
  JPCConflict YESNO,
  JPCCalming YESNO,
  JPCRolePlay YESNO,
  JPCMath YESNO,
  JPCCommunication YESNO,
  JPCDiversity YESNO,
  JPCDress YESNO,
  JPCLetters YESNO,
  JPCAssertiveness YESNO,
  JPCStress YESNO,
  JPCListening YESNO,
  CPPMeetingInterval SHORT,
  CONSTRAINT PK_VSPCAST PRIMARY KEY (SocSecNo, ServiceID)
);

-- RASI lines of a plan (who is Responsible, has the Authority, will provide
-- Support, needs to be Informed), Sequence 0 to 3; they belong to the client
-- and the plan, not to the plan row. Empty boxes of a stored line are kept
-- as empty texts.
CREATE TABLE RASI (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  Sequence SHORT NOT NULL,
  PersonResponsible TEXT(100),
  PersonAuthority TEXT(100),
  PersonSupport TEXT(100),
  PersonInformed TEXT(100),
  EntryDate DATETIME,
  EnteredBy LONG,
  CONSTRAINT PK_RASI PRIMARY KEY (SocSecNo, ServiceID, Sequence)
);

-- Milestones of a plan, Sequence 0 to 2, each with the date by which it is
-- to be completed (may be empty).
CREATE TABLE Milestones (
  SocSecNo TEXT(9) NOT NULL,
  ServiceID SHORT NOT NULL,
  Sequence SHORT NOT NULL,
  Milestone MEMO,
  MilestoneDate DATETIME,
  EntryDate DATETIME,
  EnteredBy LONG,
  CONSTRAINT PK_Milestones PRIMARY KEY (SocSecNo, ServiceID, Sequence)
);

-- A client's jobs: one row per job; a job without TermDate is a current job.
-- SalaryRate: 1 hour, 2 week, 3 month, 4 year.
CREATE TABLE Employers (
  EmployerID LONG NOT NULL,
  SocSecNo TEXT(9),
  EmployerPhone TEXT(20),
  EmployerName TEXT(50),
  EmployerAddress TEXT(50),
  EmployerCity TEXT(30),
  EmployerState TEXT(2),
  EmployerZIP TEXT(10),
  JobTitle TEXT(50),
  HireDate DATETIME,
  TermDate DATETIME,
  SupervisorName TEXT(50),
  SupervisorPhone TEXT(20),
  Benefits YESNO,
  Salary CURRENCY,
  SalaryRate SHORT,
  DaysPerWeek SHORT,
  HoursPerDay SHORT,
  CONSTRAINT PK_Employers PRIMARY KEY (EmployerID)
);
CREATE INDEX IX_Employers_SocSecNo ON Employers (SocSecNo);

-- The import's error log: one row per value of an older database that could not be taken over.
-- SocSecNo is wider than a Social Security number: a number of the wrong
-- length is itself logged under that number. ErrorID is the hidden key.
CREATE TABLE ErrorTable (
  SocSecNo TEXT(20),
  ErrorCode SHORT,
  ErrorField TEXT(50),
  ErrorValue TEXT(255),
  ErrorID COUNTER
);
CREATE INDEX IX_ErrorTable_SocSecNo ON ErrorTable (SocSecNo);

-- What each code of the import's error log means; the import error log
-- report prints Description beside each logged value.
CREATE TABLE ErrorCodes (
  ID SHORT NOT NULL,
  Description TEXT(100),
  CONSTRAINT PK_ErrorCodes PRIMARY KEY (ID)
);
INSERT INTO ErrorCodes (ID, Description) VALUES (1, 'Social Security number not kept as 9 digits: imported with its leading zeros or without its dashes');
INSERT INTO ErrorCodes (ID, Description) VALUES (2, 'Current job: wage unknown, minimum or unreadable');
INSERT INTO ErrorCodes (ID, Description) VALUES (3, 'Pay unknown, minimum, a range or minus: PrevWage/PrevEmpAmount previous job, Wages/EmpAmount current');
INSERT INTO ErrorCodes (ID, Description) VALUES (4, 'Previous job: last day unknown or unreadable: stored as 01/01/1900, the job stays a previous job');
INSERT INTO ErrorCodes (ID, Description) VALUES (5, 'Previous job: length of employment cannot be read');
INSERT INTO ErrorCodes (ID, Description) VALUES (6, 'Current job: no start date');
INSERT INTO ErrorCodes (ID, Description) VALUES (7, 'Value does not fit its new column: left empty');
INSERT INTO ErrorCodes (ID, Description) VALUES (8, 'Marked employed, but no current employer');
INSERT INTO ErrorCodes (ID, Description) VALUES (9, 'Current employer, but not marked employed');
INSERT INTO ErrorCodes (ID, Description) VALUES (10, 'First and last name occur more than once');
INSERT INTO ErrorCodes (ID, Description) VALUES (11, 'Sex is neither F nor M');
INSERT INTO ErrorCodes (ID, Description) VALUES (12, 'Marital status not recognized');
INSERT INTO ErrorCodes (ID, Description) VALUES (13, 'Braille level not recognized');
INSERT INTO ErrorCodes (ID, Description) VALUES (14, 'County not found');
INSERT INTO ErrorCodes (ID, Description) VALUES (15, 'No county, and the ZIP code gives none');
INSERT INTO ErrorCodes (ID, Description) VALUES (16, 'Ethnicity missing or not found');
INSERT INTO ErrorCodes (ID, Description) VALUES (17, 'Education level missing or not found');
INSERT INTO ErrorCodes (ID, Description) VALUES (18, 'Status is neither new nor re-serve');
INSERT INTO ErrorCodes (ID, Description) VALUES (19, 'Column missing in the older database: left empty');
INSERT INTO ErrorCodes (ID, Description) VALUES (20, 'Social Security number occurs more than once: client not imported');
INSERT INTO ErrorCodes (ID, Description) VALUES (21, 'Social Security number is longer than 9 characters, not digits, or all zeros: client not imported');
INSERT INTO ErrorCodes (ID, Description) VALUES (22, 'Date with a two-digit year: check the century');
INSERT INTO ErrorCodes (ID, Description) VALUES (23, 'Birth date in the future: left empty');
INSERT INTO ErrorCodes (ID, Description) VALUES (24, 'Phone extension not carried over: number imported without it');
INSERT INTO ErrorCodes (ID, Description) VALUES (25, 'No first or last name: client not imported');
INSERT INTO ErrorCodes (ID, Description) VALUES (26, 'Text longer than its new column: cut to fit; the whole older text is logged here');
INSERT INTO ErrorCodes (ID, Description) VALUES (27, 'Phone number of 11 digits: the leading 1 dropped');
INSERT INTO ErrorCodes (ID, Description) VALUES (28, 'Phone number not of 10 or 7 digits: kept as written; correct it on the form');
INSERT INTO ErrorCodes (ID, Description) VALUES (29, 'Income amount not a plain number: stored as read up to a minus, a K as thousands');
INSERT INTO ErrorCodes (ID, Description) VALUES (30, 'Column of the older Intake table with no place in this program: not imported');
INSERT INTO ErrorCodes (ID, Description) VALUES (31, 'Table of the older database with no place in this program: not imported');

-- The county of each ZIP code, spelled as in Counties.CountyName; the import
-- finds a client's county by ZIP code when the older record names none. The
-- shipped database holds no rows. A ZIP code may lie in more than one
-- county, so it is no key.
CREATE TABLE ZipCodes (
  ZipCode TEXT(5),
  COUNTY TEXT(50)
);
CREATE INDEX IX_ZipCodes_ZipCode ON ZipCodes (ZipCode);

-- The kinds of user (UserNames.UserType). 0 retires a user: it cannot sign
-- in. 1 serves clients (case notes, provider services); 3 keeps the client
-- and reference records; 7 may look but not change; 9 also administers the
-- program (users, company, database location, server installation).
INSERT INTO UserTypes (ID, UserType) VALUES (0, 'INACTIVE');
INSERT INTO UserTypes (ID, UserType) VALUES (1, 'PROVIDER');
INSERT INTO UserTypes (ID, UserType) VALUES (3, 'DATA ENTRY');
INSERT INTO UserTypes (ID, UserType) VALUES (7, 'VIEW ONLY');
INSERT INTO UserTypes (ID, UserType) VALUES (9, 'ADMINISTRATOR');

-- The first administrator. It has no password: nobody can sign in with it
-- until the installation stores one (tools/setpassword), and the
-- administrator then adds the site's own users. IsActive is left for user
-- maintenance to set when it first stores the row.
INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, [Name], UserType, Manager) VALUES (1, 'ADMIN', NULL, 'System', 'Administrator', 'System Administrator', 9, 0);

-- The client's monthly income by source: at most one row per client, added
-- on the intake form's Income tab. Amounts are dollars per month (a negative
-- amount is kept as typed); the ...Long columns say for how long each income
-- has been received. The wage is not stored: it comes from the current job.
CREATE TABLE Income (
  SocSecNo TEXT(9) NOT NULL,
  SSDI CURRENCY,
  SSDILong TEXT(50),
  Pension CURRENCY,
  PensionLong TEXT(50),
  SSI CURRENCY,
  SSILong TEXT(50),
  VA CURRENCY,
  VALong TEXT(50),
  ADFC CURRENCY,
  ADFCLong TEXT(50),
  WComp CURRENCY,
  WCompLong TEXT(50),
  WagesLong TEXT(50),
  Other CURRENCY,
  OtherLong TEXT(50),
  OtherDescription TEXT(100),
  GA CURRENCY,
  GALong TEXT(50),
  CONSTRAINT PK_Income PRIMARY KEY (SocSecNo)
);

-- The client's computers, one row per location (1 home, 2 work). The row
-- number is the table's own key and is never shown; a client has each
-- location once, and a row may be saved without a location.
CREATE TABLE Technology (
  TechnologyID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  Location SHORT,
  [System] TEXT(50),
  RAM TEXT(20),
  HDSize TEXT(20),
  CDROM YESNO,
  Monitor TEXT(50),
  OPSystem TEXT(50),
  OpSysVer TEXT(20),
  Network YESNO,
  BrailleID LONG,
  AppsUsed MEMO,
  AccessTech MEMO
);
CREATE UNIQUE INDEX IX_Technology_Location ON Technology (SocSecNo, Location);

-- The client's Braille levels (Technology.BrailleID).
CREATE TABLE Braille (
  BrailleID LONG NOT NULL,
  BrailleLevel TEXT(50),
  CONSTRAINT PK_Braille PRIMARY KEY (BrailleID)
);
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (1, 'None');
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (2, 'Learning');
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (3, 'Grade 1 (Uncontracted)');
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (4, 'Grade 2 (Contracted)');
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (5, 'Nemeth Code');
INSERT INTO Braille (BrailleID, BrailleLevel) VALUES (6, 'Computer Braille Code');

-- The client's education levels (Intake.EducationID).
CREATE TABLE EducationLevels (
  EducationID LONG NOT NULL,
  EducationLevel TEXT(50),
  CONSTRAINT PK_EducationLevels PRIMARY KEY (EducationID)
);
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (1, 'Less than High School');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (2, 'High School Diploma');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (3, 'GED');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (4, 'Some College');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (5, 'Vocational Certificate');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (6, 'Associate''s Degree');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (7, 'Bachelor''s Degree');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (8, 'Master''s Degree');
INSERT INTO EducationLevels (EducationID, EducationLevel) VALUES (9, 'Doctorate');

-- The client's authorizations for the release of information, any number per
-- client; the printout and the form take the newest Date first. The row
-- number is the table's own key and is never shown; ValidTo may stay empty.
CREATE TABLE ReleaseAuth (
  ReleaseAuthID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  [Date] DATETIME,
  ValidTo DATETIME,
  EdBack YESNO,
  EmpHist YESNO,
  Disability YESNO,
  MedHist YESNO,
  TKVRec YESNO,
  OtherInformation MEMO,
  NewEmp YESNO,
  CurrEmp YESNO,
  Rehab YESNO,
  Family YESNO,
  Vendors YESNO,
  OtherSvcs YESNO,
  OtherAgencies MEMO,
  EnteredBy LONG
);
CREATE INDEX IX_ReleaseAuth_Client ON ReleaseAuth (SocSecNo, [Date]);

-- The client's authorizations for the release of photographs: when and where
-- the photos were taken, any number per client, newest Date first. The row
-- number is the table's own key and is never shown.
CREATE TABLE ReleasePhoto (
  ReleasePhotoID COUNTER,
  SocSecNo TEXT(9) NOT NULL,
  [Date] DATETIME,
  Location MEMO,
  EnteredBy LONG
);
CREATE INDEX IX_ReleasePhoto_Client ON ReleasePhoto (SocSecNo, [Date]);
