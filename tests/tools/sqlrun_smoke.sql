-- Read the shipped data database through the data layer.
SELECT Version, FYStartMonth FROM INIFile
SELECT Count(*) AS Users FROM UserNames WHERE IsActive = True
SELECT Format(#12/14/2026#, 'mmmm d, yyyy') AS Today FROM INIFile
