-- The control database of one workstation: the settings row, the database
-- drivers, the report catalogue and the field rules of the data forms.
-- Statements are in the file-database dialect; makedb builds Intake.CFG from it.

-- The settings row: 35 columns read by position, every value enciphered.
-- Positions 2, 4, 5, 12, 20, 29, 30 and 31 are spare.
CREATE TABLE INI (
  [User] TEXT(255), Company TEXT(255), Spare2 TEXT(255), Version TEXT(255), Spare4 TEXT(255),
  Spare5 TEXT(255), ProviderIndex TEXT(255), dbConnect MEMO, Opt0 TEXT(255), Opt1 TEXT(255),
  Opt2 TEXT(255), Opt3 TEXT(255), Spare12 TEXT(255), Website TEXT(255), WebName TEXT(255),
  TechSupportEmail TEXT(255), MDACVersion TEXT(255), [Interval] TEXT(255), LastDate TEXT(255), IsServerProduct TEXT(255),
  Spare20 TEXT(255), UOpt0 TEXT(255), UOpt1 TEXT(255), UOpt2 TEXT(255), UOpt3 TEXT(255),
  UField0 TEXT(255), UField1 TEXT(255), UField2 TEXT(255), UField3 TEXT(255), Spare29 TEXT(255),
  Spare30 TEXT(255), Spare31 TEXT(255), WebSite2 TEXT(255), WebName2 TEXT(255), ProductFamily TEXT(255)
);
-- As shipped: no data connection yet (the default database is found at the
-- first start), PDF and text report output offered, automatic updates off,
-- checked every 30 days when switched on.
INSERT INTO INI VALUES (
  rtnCipher('Licensed User', 0, 1), rtnCipher('Vocational Services Center', 0, 1), NULL, rtnCipher('3.10.0', 0, 1), NULL,
  NULL, '', '', rtnCipher('0', 0, 1), rtnCipher('-1', 0, 1),
  rtnCipher('-1', 0, 1), rtnCipher('0', 0, 1), NULL, '', '',
  '', '', rtnCipher('30', 0, 1), '', rtnCipher('0', 0, 1),
  NULL, rtnCipher('0', 0, 1), rtnCipher('0', 0, 1), rtnCipher('0', 0, 1), rtnCipher('0', 0, 1),
  '', '', '', '', NULL,
  NULL, NULL, '', '', rtnCipher('INTAKE', 0, 1)
);

-- The database drivers the location dialog offers. Only the database file is
-- switched on as shipped; a site with a MariaDB/MySQL server sets
-- IsSupported of driver 5.
CREATE TABLE DataProviders (
  ID LONG NOT NULL,
  Description TEXT(100),
  IsSupported YESNO,
  ProviderName TEXT(100),
  CONSTRAINT PK_DataProviders PRIMARY KEY (ID)
);
INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (1, 'Database file (older format)', False, '');
INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (2, 'Database file', True, '');
INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (3, 'SQL Server (ODBC)', False, '');
INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (4, 'Oracle', False, '');
INSERT INTO DataProviders (ID, Description, IsSupported, ProviderName) VALUES (5, 'MariaDB / MySQL server', False, 'MySQL ODBC Driver');

-- The report catalogue: which reports each form's Print command offers.
CREATE TABLE Reports (
  ID COUNTER,
  ReportName TEXT(100),
  ReportNumber LONG,
  ReportForm TEXT(50),
  IsActive YESNO,
  UserLevel SHORT,
  DateRange SHORT NOT NULL,
  UseStartDate YESNO,
  UseEndDate YESNO
);
CREATE INDEX IX_Reports_Form ON Reports (ReportForm);

-- The rows, one per report and calling form. DateRange: 0 today, 21 last
-- month, 40 this fiscal year, 41 last fiscal year, 90 everything to today; a
-- report without dates has both Use columns False. UserLevel is the lowest
-- user type that may run it (1 provider, 3 data entry, 9 administrator).
-- MainMenu: the period lists and statistics.
-- 1: the signed-in provider's own case notes of a month, one row per client.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Direct Client Services - My Clients', 1, 'MainMenu', True, 1, 21, True, True);
-- 3: the staff who may sign in, with extension, e-mail and title.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Staff List', 3, 'MainMenu', True, 1, 0, False, False);
-- 4: every provider's case notes of a month, one row per client.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Direct Client Services - Monthly', 4, 'MainMenu', True, 3, 21, True, True);
-- 5: every provider's case notes of any period, one row per client.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Direct Client Services - Period', 5, 'MainMenu', True, 3, 40, True, True);
-- 10: the problems the last import of legacy records logged.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Import Error Log', 10, 'MainMenu', True, 9, 0, False, False);
-- 21: counts and distributions of the clients served in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Statistics', 21, 'MainMenu', True, 3, 40, True, True);
-- 22: the disabilities of the clients served in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Disabilities', 22, 'MainMenu', True, 3, 40, True, True);
-- 23: the current jobs of the clients served in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Employment', 23, 'MainMenu', True, 3, 40, True, True);
-- 24: OST contract performance of a month against the contract's goals.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('OST Contract Performance', 24, 'MainMenu', True, 3, 21, True, True);
-- 25: EPJDP contract performance of a month against the contract's goals.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('EPJDP Contract Performance', 25, 'MainMenu', True, 3, 21, True, True);
-- 27: every case note of the period, provider by provider.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Case Notes by Provider', 27, 'MainMenu', True, 3, 21, True, True);
-- 28: every case note of the period, client by client.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Case Notes by Client', 28, 'MainMenu', True, 3, 21, True, True);
-- 29: case notes recorded without the authorization that covers them (no period).
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Billing Review', 29, 'MainMenu', True, 3, 0, False, False);
-- 30: every status report entered in the period, one page each.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Status Reports - All Clients', 30, 'MainMenu', True, 3, 21, True, True);
-- 31: the clients with a job placement or retention note in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Placement and Retention Services', 31, 'MainMenu', True, 3, 40, True, True);
-- 32: the CSC clients of the period with their primary service providers.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('CSC Clients and Service Providers', 32, 'MainMenu', True, 3, 41, True, True);
-- 33: those of them with case notes in the year after the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('CSC Clients Served After the Period', 33, 'MainMenu', True, 3, 41, True, True);
-- 34: the CSC clients' current jobs, wages and counselors (legal paper).
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Placement and Retention - Department', 34, 'MainMenu', True, 3, 40, True, True);
-- 35: every fee type's current jobs and wages by disability (legal paper).
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Placement and Retention - All Clients', 35, 'MainMenu', True, 3, 40, True, True);
-- frmIntake: the current client.
-- 11: the client's intake record with its sub-lists.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Intake Record', 11, 'frmIntake', True, 1, 0, False, False);
-- 7: the client's case notes, every provider, up to today.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Case Notes', 7, 'frmIntake', True, 1, 90, True, True);
-- frmCaseNotes: the current client's notes.
-- 6: the case note shown on the form.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Current Case Note', 6, 'frmCaseNotes', True, 1, 0, False, False);
-- 7: the client's case notes of every provider in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Client Case Notes', 7, 'frmCaseNotes', True, 1, 90, True, True);
-- 26: the client's case notes written by the signed-in user.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('My Case Notes for this Client', 26, 'frmCaseNotes', True, 1, 90, True, True);
-- 1: the signed-in provider's own month, as on the main menu.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Direct Client Services - My Clients', 1, 'frmCaseNotes', True, 1, 21, True, True);
-- frmStateAuthorization 32: the CSC clients of the period with their authorizations' counselors.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('CSC Clients and Service Providers', 32, 'frmStateAuthorization', True, 3, 41, True, True);
-- frmAuthorization 2: the client's newest release of information.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Release of Information', 2, 'frmAuthorization', True, 1, 0, False, False);
-- frmPhotoRelease 8: the client's newest photo release.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Photo Release', 8, 'frmPhotoRelease', True, 1, 0, False, False);
-- frmFollowUp 14: the follow-up of the chosen plan and authorization.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Follow-Up Report', 14, 'frmFollowUp', True, 1, 0, False, False);
-- frmPlacement 12: the placement or retention of the chosen plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Job Placement and Retention', 12, 'frmPlacement', True, 1, 0, False, False);
-- frmClosure 9: the client's latest case closure.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Case Closure', 9, 'frmClosure', True, 1, 0, False, False);
-- frmStatusReport 18: the status report of the chosen plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Status Report of Authorized Services', 18, 'frmStatusReport', True, 1, 0, False, False);
-- frmStatusReport 30: every status report entered in the period.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Status Reports - All Clients', 30, 'frmStatusReport', True, 3, 21, True, True);
-- frmVSPEPJDP 20: the client's EPJDP plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('EPJDP Vocational Service Plan', 20, 'frmVSPEPJDP', True, 1, 0, False, False);
-- frmVSPOST 19: the client's OST plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('OST Vocational Service Plan', 19, 'frmVSPOST', True, 1, 0, False, False);
-- frmVSPJAR 17: the client's access technology plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Access Technology Service Plan', 17, 'frmVSPJAR', True, 1, 0, False, False);
-- frmVSPCAST 16: the client's CAST plan.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('CAST Vocational Service Plan', 16, 'frmVSPCAST', True, 1, 0, False, False);
-- frmDistricts 13: the offices with their active counselors.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Districts and Counselors', 13, 'frmDistricts', True, 1, 0, False, False);
-- frmDRCounselors 15: the active counselors.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('DR Counselors', 15, 'frmDRCounselors', True, 1, 0, False, False);
-- frmDRCounselors 13: the offices with their active counselors.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Districts and Counselors', 13, 'frmDRCounselors', True, 1, 0, False, False);
-- frmUsers 3: the staff list.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Staff List', 3, 'frmUsers', True, 9, 0, False, False);
-- frmPassword 3: the staff list.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Staff List', 3, 'frmPassword', True, 1, 0, False, False);
-- frmServer 10: the log of the legacy import.
INSERT INTO Reports (ReportName, ReportNumber, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES ('Import Error Log', 10, 'frmServer', True, 9, 0, False, False);

-- Field rules of the data forms: one row per control and tab.
CREATE TABLE FormFieldsDisabled (
  ID COUNTER,
  FormName TEXT(50) NOT NULL,
  FieldName TEXT(50) NOT NULL,
  DisableOn SHORT,
  TabNumber SHORT NOT NULL,
  FieldSize SHORT,
  FieldSequence SHORT,
  Description TEXT(255),
  HelpContextID LONG,
  ToolTipText TEXT(255)
);
CREATE INDEX IX_FormFieldsDisabled_Form ON FormFieldsDisabled (FormName, FieldSequence);

-- frmTestRecords: the small client list the record-form template is tested
-- with. The number is given by the program; names are required (a size is
-- checked on Save); the other fields are optional (no size).
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'txtClientID', 3, 0, NULL, 0, 'Client Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'txtLastName', 0, 0, 30, 1, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'txtFirstName', 0, 0, 30, 2, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'txtBirthDate', 0, 0, NULL, 3, 'Birth Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'txtHomePhone', 0, 0, NULL, 4, 'Home Phone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'cboCounty', 0, 0, NULL, 5, 'County');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmTestRecords', 'chkActive', 0, 0, NULL, 6, 'Active Client');

-- frmUsers: user maintenance. The ID is numbered by the program; names, type
-- and login name are required. The password box is open in new and modify mode
-- but checked by the form itself: a new user needs one, and an empty box on a
-- change keeps the current password. Telephone, e-mail and job title are
-- optional and, like the other fields, open only while a user is added or
-- changed (code 4: the form opens them with the others and locks them when it
-- shows a stored user); the date of the last update is set by the program.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtID', 3, 0, NULL, 0, 'User ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtFirstName', 0, 0, 50, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtLastName', 0, 0, 50, 2, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'cboType', 0, 0, 0, 3, 'User Type');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtUserName', 0, 0, 50, 4, 'User/Login Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtPassword', 0, 0, NULL, 5, 'Password');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtExt', 4, 0, 50, 6, 'Phone Number or Ext');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtEmail', 4, 0, 100, 7, 'Email Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'cboJobTitle', 4, 0, NULL, 8, 'Job Title');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmUsers', 'txtUpdate', 3, 0, NULL, 9, 'Date of Last Update');

-- frmPassword: the signed-in user's own information. Only the names, the
-- password and the extension open in modify mode; the names are required, the
-- password is checked by the form (an empty box keeps the current one).
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtUserName', 3, 0, NULL, 0, 'Logon User ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtFirstName', 1, 0, 50, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtLastName', 1, 0, 50, 2, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtPassword', 5, 0, NULL, 3, 'Password');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtExt', 5, 0, 50, 4, 'Phone Extension');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPassword', 'txtUpdate', 3, 0, NULL, 5, 'Date of Last Update');

-- frmAuthorization: the client's release of information. The date it was
-- signed is required; the date it is valid until, the kinds of information,
-- the parties and the two lists are optional. Every field opens in new and
-- modify mode; the client header is filled by the form and never typed.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtDateAuthorized', 0, 0, 10, 0, 'Date Authorized');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtValidUntilDate', 4, 0, 10, 1, 'Valid Until');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkEduBackground', 4, 0, NULL, 2, 'Educational Background');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkEmploymentHistory', 4, 0, NULL, 3, 'Employment History');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkDisability', 4, 0, NULL, 4, 'Disability');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkMedicalHistory', 4, 0, NULL, 5, 'Medical History');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkTKVConclusions', 4, 0, NULL, 6, 'Conclusions and Recommendations');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtOtherInformation', 4, 0, NULL, 7, 'Other Information to be Released');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkPotentialEmployers', 4, 0, NULL, 8, 'Potential Employers');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkCurrentEmployers', 4, 0, NULL, 9, 'Current Employer');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkDeptOfRehab', 4, 0, NULL, 10, 'Department of Rehabilitation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkFamily', 4, 0, NULL, 11, 'Family');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkComputerVendors', 4, 0, NULL, 12, 'Computer Resellers/Access Technology Vendors');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'chkOtherSvcs', 4, 0, NULL, 13, 'Other Service Provision Agencies');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtOtherAgencies', 4, 0, NULL, 14, 'Other Agency Names');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtSSN', 3, -1, NULL, 15, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtFirstName', 3, -1, NULL, 16, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtLastName', 3, -1, NULL, 17, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmAuthorization', 'txtHomePhone', 3, -1, NULL, 18, 'Home Phone Number');

-- frmPhotoRelease: the client's photo release. The date the photos were
-- taken is required, the place optional; both open in new and modify mode.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtDatePhoto', 0, 0, 10, 0, 'Date Photos Taken');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtLocation', 4, 0, NULL, 1, 'Location where Photos taken');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtSSN', 3, -1, NULL, 2, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtFirstName', 3, -1, NULL, 3, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtLastName', 3, -1, NULL, 4, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPhotoRelease', 'txtHomePhone', 3, -1, NULL, 5, 'Home Phone Number');

-- frmClosure: the closure of one of a client's cases. The header shows the
-- client the screen was opened for and the case list stays usable in every
-- mode (it is never cleared: New reads it); the case's provider and the
-- client's counselor are shown, never typed. The close date and the date
-- entered are required; the reason and both notification dates are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'cboServicePlan', 12, -1, NULL, 4, 'Case to Close');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtCloseDate', 0, 0, 10, 5, 'Date Case Closed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtDRCounselor', 3, 0, NULL, 6, 'ZOD Counselor');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtClosureReason', 4, 0, NULL, 7, 'Reason for Closure');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtClientNotificationDate', 4, 0, NULL, 8, 'Date Client was Notified of Closure');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtCounselorNotificationDate', 4, 0, NULL, 9, 'Date DR Counselor Notified');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtProvider', 3, 0, NULL, 10, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmClosure', 'txtEntryDate', 0, 0, 10, 11, 'Date Entered');

-- frmVSPJAR: the client's access technology plan (job retention, technical
-- evaluation or accommodation), on the same frame; its RASI tab is tab 2.
-- The header shows the client the screen was opened for; the plan list
-- stays usable in every mode. Every field of the plan is optional; the
-- dates and the Other text are checked for their length.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'cboServicePlan', 12, -1, NULL, 4, 'Service Plan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtEntryDate', 4, 0, 10, 5, 'Entry Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'cboProviderID', 4, 0, NULL, 6, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'cboSecondProviderID', 4, 0, NULL, 7, 'Secondary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'cboThirdProviderID', 4, 0, NULL, 8, 'Tertiary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtClientObjectives', 4, 0, NULL, 9, 'Client Stated Objective');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'cboStatusIPE', 4, 0, NULL, 10, 'Does Objective Agree With IPE');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkIsWeeklyEmail', 4, 0, NULL, 11, 'Weekly Email Updates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkIsMonthlyStatus', 4, 0, NULL, 12, 'Monthly Staffing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtHrsPerWeek', 4, 0, NULL, 13, 'Approximate Hours per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtHrsPerMonth', 4, 0, NULL, 14, 'Approximate Hours per Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkSDMPrelimInterview', 4, 1, NULL, 15, 'Preliminary Phone Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARReview', 4, 1, NULL, 16, 'Review All Client Documentation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARAnalysis', 4, 1, NULL, 17, 'Job Task Analysis');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARAssessment', 4, 1, NULL, 18, 'Functional Vision Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARRestructuring', 4, 1, NULL, 19, 'Job Restructuring');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARJaws', 4, 1, NULL, 20, 'JAWS Scripting');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARWindowEyes', 4, 1, NULL, 21, 'WindowEyes Configuration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARInstallation', 4, 1, NULL, 22, 'Installation/Configuration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJAREquipment', 4, 1, NULL, 23, 'Equipment Loan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJarReferOST', 4, 1, NULL, 24, 'Refer to OST Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARVocational', 4, 1, NULL, 25, 'Refer to Vocational Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARReport', 4, 1, NULL, 26, 'Written Report');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARResearch', 4, 1, NULL, 27, 'Research');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARFollowUp', 4, 1, NULL, 28, 'Follow-Up');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJARClosure', 4, 1, NULL, 29, 'Case Closure');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'chkJAROther', 4, 1, NULL, 30, 'Other Action');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtOtherDescription', 4, 1, 100, 31, 'Other Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtPersonResponsible', 4, 2, 100, 32, 'Person Responsible');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtPersonAuthority', 4, 2, 100, 33, 'Person with the Authority');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtPersonSupport', 4, 2, 100, 34, 'Person to Provide Support');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtPersonInformed', 4, 2, 100, 35, 'Person to be Informed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtMilestone', 4, 2, NULL, 36, 'Milestone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPJAR', 'txtMilestoneDate', 4, 2, 10, 37, 'Date to be Completed');
-- frmVSPCAST: the client's CAST plan, on the same frame. The header shows
-- the client the screen was opened for; the plan list stays usable in every
-- mode. Every field of the plan is optional; the dates and the Other
-- strategy text are checked for their length.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboServicePlan', 12, -1, NULL, 4, 'Service Plan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtEntryDate', 4, 0, 10, 5, 'Entry Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboProviderID', 4, 0, NULL, 6, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboSecondProviderID', 4, 0, NULL, 7, 'Secondary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboThirdProviderID', 4, 0, NULL, 8, 'Tertiary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtClientObjectives', 4, 0, NULL, 9, 'Client Stated Objective');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboStatusIPE', 4, 0, NULL, 10, 'Does Objective Agree With IPE');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkIsWeeklyEmail', 4, 0, NULL, 11, 'Weekly Email Updates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkIsMonthlyStatus', 4, 0, NULL, 12, 'Monthly Staffing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtHrsPerWeek', 4, 0, NULL, 13, 'Approximate Hours per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtHrsPerMonth', 4, 0, NULL, 14, 'Approximate Hours per Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkSDMPrelimInterview', 4, 1, NULL, 15, 'Preliminary Phone Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkSDMEligibilityTesting', 4, 1, NULL, 16, 'CAST Eligibility Testing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtSDMVisionAssessmentDate', 4, 1, 10, 17, 'Functional Vision Assessment Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkSDMTechEvalReferral', 4, 1, NULL, 18, 'Referral to Technical Evaluation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSOM', 4, 1, NULL, 19, 'Orientation & Mobility');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSESL', 4, 1, NULL, 20, 'ESL');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSCounseling', 4, 1, NULL, 21, 'Counseling');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSTyping', 4, 1, NULL, 22, 'Typing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSSchooling', 4, 1, NULL, 23, 'Additional Schooling');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSCareer', 4, 1, NULL, 24, 'Career Closet');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSImpressions', 4, 1, NULL, 25, 'First Impressions');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtVSSOtherDescription', 4, 1, 100, 26, 'Other Strategy Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboVSSOther', 4, 1, NULL, 27, 'Other Strategy');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCMethods', 4, 2, NULL, 28, 'Customer Service Methods and Techniques');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCAttitude', 4, 2, NULL, 29, 'Developing a Positive Work Attitude');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCTimeManagement', 4, 2, NULL, 30, 'Time Management');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCTelephone', 4, 2, NULL, 31, 'Telephone (Role-Play)');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCConflict', 4, 2, NULL, 32, 'Conflict Resolution');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCCalming', 4, 2, NULL, 33, 'Calming Upset Customers');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCRolePlay', 4, 2, NULL, 34, 'Role-Play Upset Customers');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCMath', 4, 2, NULL, 35, 'Business Math');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCCommunication', 4, 2, NULL, 36, 'Effective Communication Skills');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCDiversity', 4, 2, NULL, 37, 'Diversity');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCDress', 4, 2, NULL, 38, 'Dress for Success');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCLetters', 4, 2, NULL, 39, 'Cover & Thank You Letters');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCAssertiveness', 4, 2, NULL, 40, 'Assertiveness');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCStress', 4, 2, NULL, 41, 'Stress Management');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'chkJPCListening', 4, 2, NULL, 42, 'Active Listening Techniques');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'cboCPPMeetingInterval', 4, 2, NULL, 43, 'Interval to Meet with Client');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtPersonResponsible', 4, 3, 100, 44, 'Person Responsible');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtPersonAuthority', 4, 3, 100, 45, 'Person with the Authority');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtPersonSupport', 4, 3, 100, 46, 'Person to Provide Support');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtPersonInformed', 4, 3, 100, 47, 'Person to be Informed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtMilestone', 4, 3, NULL, 48, 'Milestone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPCAST', 'txtMilestoneDate', 4, 3, 10, 49, 'Date to be Completed');

-- frmVSPEPJDP: the client's EPJDP plan. The header shows the client the
-- screen was opened for; the plan list stays usable in every mode (it is
-- never cleared). Every field of the plan is optional; the dates and the
-- two Other texts are checked for their length.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboServicePlan', 12, -1, NULL, 4, 'Service Plan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtEntryDate', 4, 0, 10, 5, 'Entry Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboProviderID', 4, 0, NULL, 6, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboSecondProviderID', 4, 0, NULL, 7, 'Secondary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboThirdProviderID', 4, 0, NULL, 8, 'Tertiary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtClientObjectives', 4, 0, NULL, 9, 'Client Stated Objective');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboStatusIPE', 4, 0, NULL, 10, 'Does Objective Agree With IPE');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkIsWeeklyEmail', 4, 0, NULL, 11, 'Weekly Email Updates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkIsMonthlyStatus', 4, 0, NULL, 12, 'Monthly Staffing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtHrsPerWeek', 4, 0, NULL, 13, 'Approximate Hours per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtHrsPerMonth', 4, 0, NULL, 14, 'Approximate Hours per Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMPrelimInterview', 4, 1, NULL, 15, 'Preliminary Phone Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMTesting', 4, 1, NULL, 16, 'Vocational Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboSDMLevel', 4, 1, NULL, 17, 'Skill Level');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMWindow', 4, 1, NULL, 18, 'Windows');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMWord', 4, 1, NULL, 19, 'Word');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMExcel', 4, 1, NULL, 20, 'Excel');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMAccess', 4, 1, NULL, 21, 'Access');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMInternet', 4, 1, NULL, 22, 'Internet');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtSDMVisionAssessmentDate', 4, 1, 10, 23, 'Functional Vision Assessment Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMReferralOST', 4, 1, NULL, 24, 'Referral to OST Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMReferralEvaluation', 4, 1, NULL, 25, 'Referral to Technical Evaluation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMMentor', 4, 1, NULL, 26, 'Request ZOR to Mentor');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMInterview', 4, 1, NULL, 27, 'Request ZOR Interview');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkSDMResume', 4, 1, NULL, 28, 'Present Resume to ZOR');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSOM', 4, 1, NULL, 29, 'Orientation & Mobility');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSESL', 4, 1, NULL, 30, 'ESL');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSCounseling', 4, 1, NULL, 31, 'Counseling');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSTyping', 4, 1, NULL, 32, 'Typing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSSchooling', 4, 1, NULL, 33, 'Additional Schooling');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSCareer', 4, 1, NULL, 34, 'Career Closet');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSImpressions', 4, 1, NULL, 35, 'First Impressions');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtVSSOtherDescription', 4, 1, 100, 36, 'Other Strategy Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboVSSOther', 4, 1, NULL, 37, 'Other Strategy');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCADA', 4, 2, NULL, 38, 'Working with the ADA');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCDress', 4, 2, NULL, 39, 'Dress for Success');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCAccomplishments', 4, 2, NULL, 40, 'Accomplishments and Strengths');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCResume', 4, 2, NULL, 41, 'Resume Writing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCMaster', 4, 2, NULL, 42, 'Master Application');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCCover', 4, 2, NULL, 43, 'Cover Letters');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCThankYou', 4, 2, NULL, 44, 'Thank You Letters');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCSearch', 4, 2, NULL, 45, 'Job Search');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCPower', 4, 2, NULL, 46, 'Power Questions');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCLegal', 4, 2, NULL, 47, 'Legal and Illegal Questions');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCInterview', 4, 2, NULL, 48, 'Information Interview');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCReview', 4, 2, NULL, 49, 'Review Tape, Review Applications');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCIntroduction', 4, 2, NULL, 50, 'Introduction to Access Technology');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCSkills', 4, 2, NULL, 51, 'Interview Skills, Video Tape Mock Interview');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJPCAccommodation', 4, 2, NULL, 52, 'Accommodation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkCPPDevelop', 4, 2, NULL, 53, 'Develop and/or rewrite Resume');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkCPPMock', 4, 2, NULL, 54, 'Perform Mock Interviews');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'cboCPPMeetingInterval', 4, 2, NULL, 55, 'Interval to Meet with Client');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDITechnology', 4, 2, NULL, 56, 'Technology');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIManufacturing', 4, 2, NULL, 57, 'Manufacturing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDISales', 4, 2, NULL, 58, 'Sales');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIEducation', 4, 2, NULL, 59, 'Education');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIBusiness', 4, 2, NULL, 60, 'Business');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIEntertainment', 4, 2, NULL, 61, 'Entertainment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIHealth', 4, 2, NULL, 62, 'Health Care');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDISocial', 4, 2, NULL, 63, 'Social Services');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDIGovernment', 4, 2, NULL, 64, 'Federal/State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'chkJDILaw', 4, 2, NULL, 65, 'Law');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtJDIOtherDescription', 4, 2, 100, 66, 'Other Industry');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtPersonResponsible', 4, 3, 100, 67, 'Person Responsible');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtPersonAuthority', 4, 3, 100, 68, 'Person with the Authority');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtPersonSupport', 4, 3, 100, 69, 'Person to Provide Support');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtPersonInformed', 4, 3, 100, 70, 'Person to be Informed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtMilestone', 4, 3, NULL, 71, 'Milestone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPEPJDP', 'txtMilestoneDate', 4, 3, 10, 72, 'Date to be Completed');

-- frmVSPOST: the client's OST plan, on the same frame. The header shows the
-- client the screen was opened for; the plan list stays usable in every
-- mode. Every field of the plan is optional; the entry date and the two
-- training texts are checked for their length.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboServicePlan', 12, -1, NULL, 4, 'Service Plan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtEntryDate', 4, 0, 10, 5, 'Entry Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboProviderID', 4, 0, NULL, 6, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboSecondProviderID', 4, 0, NULL, 7, 'Secondary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboThirdProviderID', 4, 0, NULL, 8, 'Tertiary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtClientObjectives', 4, 0, NULL, 9, 'Client Stated Objective');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboStatusIPE', 4, 0, NULL, 10, 'Does Objective Agree With IPE');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkIsWeeklyEmail', 4, 0, NULL, 11, 'Weekly Email Updates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkIsMonthlyStatus', 4, 0, NULL, 12, 'Monthly Staffing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtHrsPerWeek', 4, 0, NULL, 13, 'Approximate Hours per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtHrsPerMonth', 4, 0, NULL, 14, 'Approximate Hours per Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMPrelimInterview', 4, 1, NULL, 15, 'Preliminary Phone Assessment');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMEligibilityTesting', 4, 1, NULL, 16, 'Eligibility Testing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMBraille', 4, 1, NULL, 17, 'Braille');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMAudio', 4, 1, NULL, 18, 'Audio');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMLargePrint', 4, 1, NULL, 19, 'Large Print');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMCDROM', 4, 1, NULL, 20, 'CD-ROM');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMPCPower', 4, 1, NULL, 21, 'PC Power');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMCAST', 4, 1, NULL, 22, 'CAST');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMTraining', 4, 1, NULL, 23, 'One-on-One Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMOnSite', 4, 1, NULL, 24, 'On-site Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkSDMSkills', 4, 1, NULL, 25, 'Computer Skills Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'cboCDCLevel', 4, 1, NULL, 26, 'Training Level');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCXP', 4, 1, NULL, 27, 'Windows XP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCWord', 4, 1, NULL, 28, 'MS Word');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCOutlook', 4, 1, NULL, 29, 'MS Outlook');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCIE', 4, 1, NULL, 30, 'MS Internet Explorer');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCExcel', 4, 1, NULL, 31, 'MS Excel');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCAccess', 4, 1, NULL, 32, 'MS Access');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCOutlookExpress', 4, 1, NULL, 33, 'Outlook Express');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCPP', 4, 1, NULL, 34, 'Power Point');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkCDCOther', 4, 1, NULL, 35, 'Other Course');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtCDCOtherDescription', 4, 1, 100, 36, 'Other Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtAccessTechnologyTraining', 4, 1, 255, 37, 'Access Technology Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteBnS', 4, 1, NULL, 38, 'Braille ''n'' Speak');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteBL', 4, 1, NULL, 39, 'Braille Lite');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteVQT', 4, 1, NULL, 40, 'Voice Note QT');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteBT', 4, 1, NULL, 41, 'Braille Note BT');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteQT', 4, 1, NULL, 42, 'Braille Note QT');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkNoteME', 4, 1, NULL, 43, 'Millenium ME');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkDISPB40', 4, 2, NULL, 44, 'PowerBraille 40');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkDISPW40', 4, 2, NULL, 45, 'Braille Window 40');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkDISPR40', 4, 2, NULL, 46, 'Rabbit 40');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkDISPAS40', 4, 2, NULL, 47, 'Alva Satellite 40/80');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkDRPVM', 4, 2, NULL, 48, 'Parrott Voice Mate');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASJAWS', 4, 2, NULL, 49, 'JAWS');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASWindowEyes', 4, 2, NULL, 50, 'WindowEyes');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASZoom1', 4, 2, NULL, 51, 'ZoomText Level 1');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASZoom2', 4, 2, NULL, 52, 'ZoomText Level 2');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASMagic', 4, 2, NULL, 53, 'Magic');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASSuperNova', 4, 2, NULL, 54, 'SuperNova');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASOutSpoken', 4, 2, NULL, 55, 'OutSpoken');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASJawBone', 4, 2, NULL, 56, 'Dragon/JawBone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASAtlas', 4, 2, NULL, 57, 'Atlas Speaks');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASKurzweil', 4, 2, NULL, 58, 'Kurzweil OCR');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASOpenBook', 4, 2, NULL, 59, 'OpenBook OCR');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'chkASZoomBone', 4, 2, NULL, 60, 'Dragon/ZoomBone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtPersonResponsible', 4, 3, 100, 61, 'Person Responsible');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtPersonAuthority', 4, 3, 100, 62, 'Person with the Authority');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtPersonSupport', 4, 3, 100, 63, 'Person to Provide Support');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtPersonInformed', 4, 3, 100, 64, 'Person to be Informed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtMilestone', 4, 3, NULL, 65, 'Milestone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmVSPOST', 'txtMilestoneDate', 4, 3, 10, 66, 'Date to be Completed');

-- frmContracts: the contract goals of a service. The service type and the
-- contract number are shown or carried, never typed; the two goals open in
-- modify mode and may be left empty (stored as 0).
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmContracts', 'txtServiceType', 3, 0, NULL, 0, 'Service Type');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmContracts', 'txtCSCTotalClients', 5, 0, NULL, 1, 'CSC Total Clients');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmContracts', 'txtCSCClientsMonth', 5, 0, NULL, 2, 'CSC Clients per Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmContracts', 'txtContractNumber', 3, 0, NULL, 3, 'Contract Number');

-- frmDistricts: the district offices (tab 0) and the branch offices of the
-- current district (tab 1). The numbers are typed only for a new office and
-- never changed; the name is required; address, state, ZIP and the phone
-- numbers are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtDistNo', 2, 0, 0, 0, 'District Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtDistName', 0, 0, 100, 1, 'District Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtAddress1', 4, 0, 100, 2, 'Address Line 1');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtAddress2', 4, 0, 100, 3, 'Address Line 2');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtCity', 4, 0, 50, 4, 'City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtState', 4, 0, 2, 5, 'State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtZIP', 4, 0, 10, 6, 'Zipcode');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtPhone1', 4, 0, 20, 7, 'Primary Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtPhone2', 4, 0, 20, 8, 'Alternate Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtFAX', 4, 0, 20, 9, 'FAX Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchNo', 2, 1, 0, 10, 'Branch Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchName', 0, 1, 100, 11, 'Branch Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchAddress1', 4, 1, 100, 12, 'Address Line 1');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchAddress2', 4, 1, 100, 13, 'Address Line 2');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchCity', 4, 1, 50, 14, 'City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchState', 4, 1, 2, 15, 'State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchZIP', 4, 1, 10, 16, 'Zipcode');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchPhone1', 4, 1, 20, 17, 'Primary Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchPhone2', 4, 1, 20, 18, 'Alternate Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDistricts', 'txtBranchFAX', 4, 1, 20, 19, 'FAX Number');

-- frmFollowUp: the follow-up of a client's job case. The header shows the
-- client the screen was opened for and the case list stays usable in every
-- mode (it is never cleared: New reads it); the authorization's dates,
-- district and code and the case's provider are shown, never typed. The date
-- entered is required; the authorization, the follow-up dates, the closure
-- flag and explanation, the services and the counselor notice are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'cboServicePlan', 12, -1, NULL, 4, 'Case for Follow-Up');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'cboAuthorizationNo', 4, 0, NULL, 5, 'Authorization Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtServiceDates', 3, 0, NULL, 6, 'Service Dates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtDistrict', 3, 0, NULL, 7, 'District');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtServiceCode', 3, 0, NULL, 8, 'Service Code');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtDate30Day', 4, 0, NULL, 9, '30-Day Follow-Up Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtDate60Day', 4, 0, NULL, 10, '60-Day Follow-Up Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtDate90Day', 4, 0, NULL, 11, '90-Day Follow-Up Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'chkCaseClosure', 4, 0, NULL, 12, 'Case Closure');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtCaseClosureExplain', 4, 0, NULL, 13, 'Closure Explanation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtFollowUpServices', 4, 0, NULL, 14, 'Follow-Up Services');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'chkDrCounselorNotified', 4, 0, NULL, 15, 'ZOD Counselor Notified');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtDrCounselorNotifyDate', 4, 0, NULL, 16, 'Date ZOD Counselor Notified');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtProvider', 3, 0, NULL, 17, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmFollowUp', 'txtEntryDate', 0, 0, 10, 18, 'Date Entered');

-- frmPlacement: a job placement or retention and the client's employers.
-- The header shows the client the screen was opened for and the case list
-- stays usable in every mode (it is never cleared: New reads it); the
-- authorization's dates, district and code, the plan's provider and the
-- employer's numbered key are shown, never typed. The date entered and the
-- employer's name are required; the days and hours are checked by the screen.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'cboServicePlan', 12, -1, NULL, 4, 'Case');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEntryDate', 0, 0, 10, 5, 'Date Entered');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'chkDRReferral', 4, 0, NULL, 6, 'DR Referral');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'cboAuthorizationNo', 4, 0, NULL, 7, 'Authorization Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtServiceDates', 3, 0, NULL, 8, 'Service Dates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtDistrict', 3, 0, NULL, 9, 'District Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtServiceCode', 3, 0, NULL, 10, 'Service Code');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'cboEmployers', 4, 0, NULL, 11, 'Employer Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtProvider', 3, 0, NULL, 12, 'Primary Service Provider');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtHowJobFound', 4, 0, NULL, 13, 'How Job Was Found');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerID', 3, 1, NULL, 14, 'Employer ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerPhone', 4, 1, 20, 15, 'Employer''s Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerName', 0, 1, 50, 16, 'Employer''s Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerAddress', 4, 1, 50, 17, 'Employer''s Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerCity', 4, 1, 30, 18, 'Employer''s City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerState', 4, 1, 2, 19, 'Employer''s State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtEmployerZIP', 4, 1, 10, 20, 'Employer''s ZIP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtJobTitle', 4, 1, 50, 21, 'Job Title');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtHireDate', 4, 1, 10, 22, 'Hire Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtTermDate', 4, 1, 10, 23, 'Termination Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtSupervisorName', 4, 1, 50, 24, 'Supervisor''s Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtSupervisorPhone', 4, 1, 20, 25, 'Supervisor''s Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'chkBenefits', 4, 1, NULL, 26, 'Benefits');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtSalary', 4, 1, NULL, 27, 'Salary');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'cboSalaryRate', 4, 1, NULL, 28, 'Salary Rate');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtDaysPerWeek', 4, 1, NULL, 29, 'Days Worked per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmPlacement', 'txtHoursPerDay', 4, 1, NULL, 30, 'Hours Worked per Day');

-- frmStatusReport: the status reports of a client's plan. The header shows
-- the client the screen was opened for and the plan list stays usable in
-- every mode (it is never cleared: New and Modify read it); the sequence
-- number and the authorization's dates, district and code are shown, never
-- typed. The entry date is required; the authorization, the two texts and
-- the written-evaluation date are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtSSN', 3, -1, NULL, 0, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtFirstName', 3, -1, NULL, 1, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtLastName', 3, -1, NULL, 3, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'cboServicePlan', 12, -1, NULL, 4, 'Service Plan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtEntryDate', 0, 0, 10, 5, 'Entry Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtSequence', 3, 0, NULL, 6, 'Sequence Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'cboAuthorizationNo', 4, 0, NULL, 7, 'Authorization Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtServiceDates', 3, 0, NULL, 8, 'Service Dates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtDistrict', 3, 0, NULL, 9, 'District');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtServiceCode', 3, 0, NULL, 10, 'Service Code');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtIncompleteReason', 4, 0, NULL, 11, 'Reason for Incomplete Services');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtServicesInProgress', 4, 0, NULL, 12, 'Services In Progress');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStatusReport', 'txtWrittenEvaluationDate', 4, 0, 10, 13, 'Written Evaluation Date');

-- frmSetup: the company settings. The fields open only in modify mode (the
-- screen never adds a row); the fiscal year's first month is required, the
-- contract number, the web site, the company name and the support address are
-- optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmSetup', 'cboFYStartMonth', 1, 0, 0, 0, 'Fiscal Year Start Month');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmSetup', 'txtContractNumber', 5, 0, 50, 1, 'Contract Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmSetup', 'txtWebSite', 5, 0, 255, 2, 'Web Site Location');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmSetup', 'txtWebname', 5, 0, 255, 3, 'Company Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmSetup', 'txtTechSupportEmail', 5, 0, 255, 4, 'Technical Support EMail Address');

-- frmServer: the server installation. The screen stays in modify mode while
-- it is open: the installation folder and the folder of the setup media are
-- always open and required; the file list and its count are only shown.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmServer', 'txtServerDirectory', 1, 0, NULL, 0, 'Server Directory Location');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmServer', 'cboSourceDrive', 1, 0, 0, 1, 'Source CD-ROM/Floppy Drive');

-- frmDRCounselors: the department's counselors. The ID is numbered by the
-- program when a new counselor is saved and only shown; the name is required;
-- the district, branch, phone number, job title, e-mail address and the active
-- flag are optional and open only while a counselor is added or changed.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'txtCounselorID', 3, 0, NULL, 0, 'Counselor ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'txtCounselorName', 0, 0, 100, 1, 'Counselor Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'cboDistrict', 4, 0, NULL, 2, 'District');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'cboBranch', 4, 0, NULL, 3, 'Branch');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'txtPhone', 4, 0, NULL, 4, 'Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'cboJobTitle', 4, 0, NULL, 5, 'Job Title');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'txtEmail', 4, 0, 100, 6, 'EMail Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmDRCounselors', 'chkIsActive', 4, 0, NULL, 7, 'Active Counselor');

-- frmStateAuthorization: the department's authorizations of a client. The
-- header shows the client chosen in the client list, which stays usable in
-- every mode; the district and the ID are shown, never typed. The document
-- number and the date entered are required; the counselor, the service
-- dates, the service code and the DR-authorized box are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'cboClients', 12, -1, NULL, 0, 'Client Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtSSN', 3, -1, NULL, 1, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtFirstName', 3, -1, NULL, 3, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtLastName', 3, -1, NULL, 4, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtDistrictName', 3, 0, NULL, 5, 'District Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtDocNo', 0, 0, 50, 6, 'Document Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtID', 3, 0, NULL, 7, 'State Authorization ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'cboDRCounselor', 4, 0, NULL, 8, 'DR Counselor');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtCSCSvcStartDate', 4, 0, NULL, 9, 'Service Start Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtCSCSvcEndDate', 4, 0, NULL, 10, 'Service End Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'cboServiceCode', 4, 0, NULL, 11, 'Service Code');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'chkDRAuth', 4, 0, NULL, 12, 'DR Authorized');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmStateAuthorization', 'txtEntryDate', 0, 0, 10, 13, 'Date Entered');

-- frmCaseNotes: the case-note journal. The header shows the client chosen
-- in the client list, which the form itself locks while a note is edited;
-- the header's boxes are never cleared, as a new note belongs to the client
-- they show. The note's date is required and can be changed in Modify; the
-- entered-by, fee type and authorization details are shown, never typed;
-- flags, program, counts, authorization and text are optional.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'cboClients', 32, -1, NULL, 0, 'Client Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtSSN', 3, -1, NULL, 1, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtFirstName', 3, -1, NULL, 3, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtLastName', 3, -1, NULL, 4, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtDateEntered', 0, 0, 10, 5, 'Case Note Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtEnteredBy', 3, 0, NULL, 6, 'Entered By');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtFeeType', 3, 0, NULL, 7, 'Fee Type');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkEvaluation', 4, 0, NULL, 8, 'Evaluation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkStudent', 4, 0, NULL, 9, 'Student');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkJobRetention', 4, 0, NULL, 10, 'Job Retention');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkPlacedRetained', 4, 0, NULL, 11, 'Placed/Retained');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkEquipmentLoan', 4, 0, NULL, 12, 'Equipment Loan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkOnsite', 4, 0, NULL, 13, 'On-Site');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'chkOnsiteTraining', 4, 0, NULL, 14, 'On-Site Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'cboProgramType', 4, 0, NULL, 15, 'Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtContacts', 4, 0, NULL, 16, 'Contacts');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtUnits', 4, 0, NULL, 17, 'Units');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'cboAuthorizationNo', 4, 0, NULL, 18, 'Authorization Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtServiceDates', 3, 0, NULL, 19, 'Service Dates');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtDistrict', 3, 0, NULL, 20, 'District');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtServiceCode', 3, 0, NULL, 21, 'Service Code');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmCaseNotes', 'txtCaseNotes', 4, 0, NULL, 22, 'Case Notes');

-- frmIntake: the client intake form, header and tabs 0 to 2. The header's
-- boxes show the current client and are never typed in; the client list
-- stays open on every tab. The Forms tab's buttons keep their tab stop and
-- are switched by the form itself. On the client information tab the number
-- is typed only for a new client; status, names and sex are required, the
-- rest optional; the age is computed. The programs and contacts tab has no
-- required field. FieldSequence orders the rules within a tab: the header's
-- from 0, the Forms tab's buttons from 5 (a new button takes the next
-- number below 100), tab N's from N x 100.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboClients', 12, -1, NULL, 0, 'Client Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSSN', 3, -1, NULL, 1, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtClientHomePhone', 3, -1, NULL, 2, 'Home Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtClientFirstName', 3, -1, NULL, 3, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtClientLastName', 3, -1, NULL, 4, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdReleaseAuth', 32, 0, NULL, 5, 'Release Authorization');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdPhotoRelease', 32, 0, NULL, 6, 'Photo Release');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdVSPCAST', 32, 0, NULL, 7, 'CAST-VSP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdVSPATS', 32, 0, NULL, 8, 'ATS-VSP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdVSPOST', 32, 0, NULL, 9, 'OST-VSP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdVSPEPJDP', 32, 0, NULL, 10, 'EPJDP-VSP');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdPlacement', 32, 0, NULL, 11, 'Placement Form');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdFollowUp', 32, 0, NULL, 12, 'Follow-Up Form');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdClosure', 32, 0, NULL, 13, 'Case Closure Form');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cmdStatusReport', 32, 0, NULL, 14, 'Status Report');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSocSecNo', 2, 1, 11, 100, 'Social Security Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboStatusID', 0, 1, 0, 101, 'Client Status');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtDependents', 4, 1, NULL, 102, 'Number of Dependents');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtFirstName', 0, 1, 50, 103, 'First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtMidInit', 4, 1, 2, 104, 'Middle Initial');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtLastName', 0, 1, 50, 105, 'Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboSex', 0, 1, 0, 106, 'Sex');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAddress', 4, 1, 100, 107, 'Client Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkCitizen', 4, 1, NULL, 108, 'Citizen');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtCity', 4, 1, 50, 109, 'Client City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtState', 4, 1, 2, 110, 'Client State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtZIP', 4, 1, 10, 111, 'Client Zipcode');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkVET', 4, 1, NULL, 112, 'Veteran');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtHomePhone', 4, 1, 20, 113, 'Home Phone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtWorkPhone', 4, 1, 20, 114, 'Work Phone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtBirthdate', 4, 1, 10, 115, 'Birth Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAge', 3, 1, NULL, 116, 'Age');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboCountyID', 4, 1, NULL, 117, 'County');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmail', 4, 1, 100, 118, 'Email Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboMaritalID', 4, 1, NULL, 119, 'Marital Status');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboEthnicID', 4, 1, NULL, 120, 'Ethnicity');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtDateCurrSrv', 4, 2, 10, 200, 'Current Service Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtFirstDate', 4, 2, 10, 201, 'Date First Served');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtPrevSrvYear1', 4, 2, 4, 202, 'Previous Year Served #1');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtPrevSrvYear2', 4, 2, 4, 203, 'Previous Year Served #2');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkProgCSC', 4, 2, NULL, 204, 'CSC Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkProgPWI', 4, 2, NULL, 205, 'PWI Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkProgPriv', 4, 2, NULL, 206, 'Priv Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkProgCOR', 4, 2, NULL, 207, 'COR Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkTouchType', 4, 2, NULL, 208, 'Touch Type');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtTypeWPM', 4, 2, 10, 209, 'Typing Words Per Minute');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergFirstName', 4, 2, 50, 210, 'Contact''s First Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergLastName', 4, 2, 50, 211, 'Contact''s Last Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergAddr', 4, 2, 100, 212, 'Contact''s Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergCity', 4, 2, 50, 213, 'Contact''s City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergState', 4, 2, 2, 214, 'Contact''s State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergZip', 4, 2, 10, 215, 'Contact''s Zipcode');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergRelate', 4, 2, 50, 216, 'Contact''s Relationship');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmergPhone', 4, 2, 20, 217, 'Contact''s Phone Number');

-- frmIntake, tabs 3 to 8 (medical information, income, referral and requested
-- services, education and goals, employment, technology). Tabs 3, 5 and 6 only
-- change the client's Intake row; their fields open in modify mode and are
-- optional. The Income tab's wage and total are computed and the employer's
-- number is generated: always locked. An employer's name is required. Sizes
-- follow the columns; numbers, dates, lists and check boxes have none (the
-- form checks the days, hours and amounts itself); 0 sets no limit.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkVisual', 4, 3, NULL, 300, 'Visual');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkMental', 4, 3, NULL, 301, 'Mental');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkHearing', 4, 3, NULL, 302, 'Hearing');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkDevelop', 4, 3, NULL, 303, 'Developmental');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkPhysical', 4, 3, NULL, 304, 'Physical');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkLegalBlind', 4, 3, NULL, 305, 'Legally Blind');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkSevere', 4, 3, NULL, 306, 'Severe');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtDisabilityDescription', 4, 3, 0, 307, 'Disability Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtVisionDR', 4, 3, 100, 308, 'Vision Doctor Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtVisDRPhone', 4, 3, 20, 309, 'Vision Doctor Phone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtLastEyeExam', 4, 3, NULL, 310, 'Date of Last Eye Exam');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtMDName', 4, 3, 100, 311, 'Other Doctor Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtMDPhone', 4, 3, 20, 312, 'Other Doctor Phone');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtLastDRExam', 4, 3, NULL, 313, 'Date of Last Other Exam');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtCurrMeds', 4, 3, 255, 314, 'Current Medications');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAllergen', 4, 3, 255, 315, 'Allergies');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAcuity', 4, 3, 100, 316, 'Acuity');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtLighting', 4, 3, 100, 317, 'Lighting');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtFluctuation', 4, 3, 100, 318, 'Fluctuation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtContrast', 4, 3, 100, 319, 'Contrast');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtTotalIncome', 3, 4, NULL, 400, 'Total Monthly Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSSDI', 4, 4, NULL, 401, 'SSDI Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSSDILong', 4, 4, 50, 402, 'SSDI Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSSI', 4, 4, NULL, 403, 'SSI Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSSILong', 4, 4, 50, 404, 'SSI Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtADFC', 4, 4, NULL, 405, 'AFDC Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtADFCLong', 4, 4, 50, 406, 'AFDC Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtWages', 3, 4, NULL, 407, 'Wages (from Employment)');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtWagesLong', 4, 4, 50, 408, 'Wages Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtGA', 4, 4, NULL, 409, 'GA Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtGALong', 4, 4, 50, 410, 'GA Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtPension', 4, 4, NULL, 411, 'Pension Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtPensionLong', 4, 4, 50, 412, 'Pension Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtVA', 4, 4, NULL, 413, 'Veteran Benefit Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtVALong', 4, 4, 50, 414, 'Veteran Benefit Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtWComp', 4, 4, NULL, 415, 'Worker''s Comp Income');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtWCompLong', 4, 4, 50, 416, 'Worker''s Comp Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOther', 4, 4, NULL, 417, 'Other Income Amount');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOtherLong', 4, 4, 50, 418, 'Other Income Duration');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOtherDescription', 4, 4, 100, 419, 'Other Income Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtRefer', 4, 5, 100, 500, 'Referral Type');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOtherRef', 4, 5, 100, 501, 'Other Referral');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkPrivRehab', 4, 5, NULL, 502, 'Private Rehab');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtRefName', 4, 5, 100, 503, 'Referred By');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkPlacement', 4, 5, NULL, 504, 'Job Placement');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkRetention', 4, 5, NULL, 505, 'Job Retention');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkConsult', 4, 5, NULL, 506, 'Consultation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkEvaluation', 4, 5, NULL, 507, 'Evaluation');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkEquipLoan', 4, 5, NULL, 508, 'Equipment Loan');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkTraining', 4, 5, NULL, 509, 'Training');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkCAST', 4, 5, NULL, 510, 'CAST');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkIC', 4, 5, NULL, 511, 'Install/Configure/Equip Bid');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEdYears', 4, 6, 10, 600, 'Education Years Completed');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboEducationID', 4, 6, NULL, 601, 'Education Degree');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEdDegree', 4, 6, 100, 602, 'Degree Field');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkStudent', 4, 6, NULL, 603, 'Student');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtStudLocation', 4, 6, 100, 604, 'Where Attending School');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtStudLong', 4, 6, 50, 605, 'How Long in School');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtTrainProg', 4, 6, 100, 606, 'Training Program');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtGoals', 4, 6, 0, 607, 'Client Stated Goals');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtMemo', 4, 6, 0, 608, 'Memo/Comments');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerID', 3, 7, NULL, 700, 'Employer ID');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerPhone', 4, 7, 20, 701, 'Employer''s Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerName', 0, 7, 50, 702, 'Employer''s Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerAddress', 4, 7, 50, 703, 'Employer''s Address');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerCity', 4, 7, 30, 704, 'Employer''s City');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerState', 4, 7, 2, 705, 'Employer''s State');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtEmployerZIP', 4, 7, 10, 706, 'Employer''s Zipcode');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtJobTitle', 4, 7, 50, 707, 'Job Title');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtHireDate', 4, 7, NULL, 708, 'Hire Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtTermDate', 4, 7, NULL, 709, 'Termination Date');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSupervisorName', 4, 7, 50, 710, 'Supervisor''s Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSupervisorPhone', 4, 7, 20, 711, 'Supervisor''s Phone Number');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkBenefits', 4, 7, NULL, 712, 'Benefits');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSalary', 4, 7, NULL, 713, 'Salary');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboSalaryRate', 4, 7, NULL, 714, 'Salary Rate');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtDaysPerWeek', 4, 7, NULL, 715, 'Days Worked per Week');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtHoursPerDay', 4, 7, NULL, 716, 'Hours Worked per Day');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboLocation', 4, 8, NULL, 800, 'Technology Location');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtSystem', 4, 8, 50, 801, 'Computer System');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtRAM', 4, 8, 20, 802, 'Memory Size');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtHDSize', 4, 8, 20, 803, 'Hard Disk Size');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkCDROM', 4, 8, NULL, 804, 'CD-ROM');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtMonitor', 4, 8, 50, 805, 'Monitor Description');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOPSystem', 4, 8, 50, 806, 'Operating System Name');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtOpSysVer', 4, 8, 20, 807, 'Operating System Version');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'chkNetwork', 4, 8, NULL, 808, 'Network');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'cboBrailleID', 4, 8, NULL, 809, 'Braille Level');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAppsUsed', 4, 8, 0, 810, 'Applications Used');
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description) VALUES ('frmIntake', 'txtAccessTech', 4, 8, 0, 811, 'Access Technology');

-- The help topic of each data form: the form's own row ("<FORM>", on every
-- tab), which Help Topics and F1 open in the help file beside the program.
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmUsers', '<FORM>', 0, -1, NULL, 0, '', 1100);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmPassword', '<FORM>', 0, -1, NULL, 0, '', 1110);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmIntake', '<FORM>', 0, -1, NULL, 0, '', 2000);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmAuthorization', '<FORM>', 0, -1, NULL, 0, '', 2100);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmPhotoRelease', '<FORM>', 0, -1, NULL, 0, '', 2110);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmStateAuthorization', '<FORM>', 0, -1, NULL, 0, '', 2120);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmCaseNotes', '<FORM>', 0, -1, NULL, 0, '', 2200);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmPlacement', '<FORM>', 0, -1, NULL, 0, '', 2300);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmFollowUp', '<FORM>', 0, -1, NULL, 0, '', 2310);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmClosure', '<FORM>', 0, -1, NULL, 0, '', 2320);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmStatusReport', '<FORM>', 0, -1, NULL, 0, '', 2330);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmVSPEPJDP', '<FORM>', 0, -1, NULL, 0, '', 2400);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmVSPOST', '<FORM>', 0, -1, NULL, 0, '', 2410);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmVSPJAR', '<FORM>', 0, -1, NULL, 0, '', 2420);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmVSPCAST', '<FORM>', 0, -1, NULL, 0, '', 2430);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmDistricts', '<FORM>', 0, -1, NULL, 0, '', 4000);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmDRCounselors', '<FORM>', 0, -1, NULL, 0, '', 4010);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmSetup', '<FORM>', 0, -1, NULL, 0, '', 4020);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmContracts', '<FORM>', 0, -1, NULL, 0, '', 4030);
INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, FieldSize, FieldSequence, Description, HelpContextID) VALUES ('frmServer', '<FORM>', 0, -1, NULL, 0, '', 5000);
