CREATE TABLE IF NOT EXISTS "ProgramOptions" (
  "Property" TEXT,
  "Value" TEXT
);
CREATE UNIQUE INDEX "ProgramOptions BY PROPERTY" ON "ProgramOptions" (LOWER("Property"));
CREATE TABLE IF NOT EXISTS "Staff" (
  "Code" TEXT,
  "First Name" TEXT,
  "Last Name" TEXT,
  "Nickname" TEXT,
  "Department" TEXT,
  "Department 2" TEXT,
  "Department 3" TEXT,
  "Password" TEXT,
  "Security Group" INTEGER,
  "Status" TEXT,
  "Fingerprint Template" BLOB,
  "Last Login" TEXT
);
CREATE INDEX "Staff BY CODE" ON "Staff" ("Code");
CREATE INDEX "Staff BY PASSWORD" ON "Staff" ("Password");
CREATE INDEX "Staff By Last Login" ON "Staff" ("Last Login");
CREATE TABLE IF NOT EXISTS "Groups" (
  "Number" INTEGER,
  "Description" TEXT
);
CREATE INDEX "Groups BY NUMBER" ON "Groups" ("Number");
CREATE TABLE IF NOT EXISTS "Permissions" (
  "Group Number" INTEGER,
  "Operation" INTEGER
);
CREATE INDEX "Permissions BY GROUP" ON "Permissions" ("Group Number", "Operation");
CREATE TABLE IF NOT EXISTS "Audit" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Type" TEXT,
  "Table" TEXT,
  "Item ID" TEXT,
  "Description" TEXT,
  "Change Date" TEXT,
  "User Code" TEXT,
  "Override By" TEXT,
  "Deleted Amount" NUMERIC(19,4)
);
CREATE INDEX "Audit BY CHANGE DATE" ON "Audit" ("Change Date");
CREATE TABLE IF NOT EXISTS "Room" (
  "Number" INTEGER,
  "Name" TEXT,
  "Layout Position" INTEGER
);
CREATE INDEX "Room BY NUMBER" ON "Room" ("Number");
CREATE INDEX "Room BY LAYOUT POSITION" ON "Room" ("Layout Position");
CREATE TABLE IF NOT EXISTS "DiningTable" (
  "Code" TEXT,
  "Room" INTEGER,
  "Type" INTEGER,
  "Shape" INTEGER,
  "Seats" INTEGER,
  "Smoking" BOOLEAN,
  "Server Station" INTEGER,
  "Available" BOOLEAN,
  "Left" INTEGER,
  "Top" INTEGER,
  "Width" INTEGER,
  "Height" INTEGER,
  "Fill Color" INTEGER,
  "Line Color" INTEGER,
  "Line Width" INTEGER,
  "Text Style" INTEGER,
  "Text Size" INTEGER,
  "Transparent" BOOLEAN,
  "Label Text" TEXT,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "DiningTable BY CODE" ON "DiningTable" ("Code");
CREATE INDEX "DiningTable BY ROOM" ON "DiningTable" ("Room");
CREATE TABLE IF NOT EXISTS "DiningTableItem" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Table Code" TEXT,
  "Status" TEXT,
  "Customer Code" TEXT,
  "Customer Name" TEXT,
  "Party Size" INTEGER,
  "Source List" TEXT,
  "Source Number" INTEGER,
  "Start Time" TEXT,
  "End Time" TEXT,
  "Table Group" INTEGER,
  "Note" TEXT,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "DiningTableItem BY TABLE CODE" ON "DiningTableItem" ("Table Code", "Status");
CREATE INDEX "DiningTableItem BY STATUS" ON "DiningTableItem" ("Status", "Start Time");
CREATE INDEX "DiningTableItem BY END TIME" ON "DiningTableItem" ("End Time");
CREATE TABLE IF NOT EXISTS "ServerStation" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Description" TEXT,
  "Server Code" TEXT,
  "Server Name" TEXT,
  "Color" INTEGER,
  "Available" BOOLEAN,
  "Last Seated" TEXT,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "ServerStation BY DESCRIPTION" ON "ServerStation" ("Description");
CREATE INDEX "ServerStation BY SERVER NAME" ON "ServerStation" ("Server Name");
CREATE INDEX "ServerStation BY LAST SEATED" ON "ServerStation" ("Last Seated");
CREATE TABLE IF NOT EXISTS "StationTemplate" (
  "Name" TEXT,
  "Table Code" TEXT,
  "Server Station" INTEGER,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "StationTemplate BY NAME" ON "StationTemplate" ("Name");
CREATE TABLE IF NOT EXISTS "Order" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Server" TEXT,
  "Table Code" TEXT,
  "Status" TEXT,
  "Business Day" TEXT,
  "Customer Name" TEXT,
  "Date Created" TEXT,
  "Date Closed" TEXT
);
CREATE INDEX "Order BY STATUS" ON "Order" ("Status", "Business Day");
CREATE INDEX "Order BY TABLE CODE" ON "Order" ("Table Code");
CREATE TABLE IF NOT EXISTS "Department" (
  "Description" TEXT
);
CREATE INDEX "Department BY DESCRIPTION" ON "Department" ("Description");
CREATE TABLE IF NOT EXISTS "WaitList" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Customer Code" TEXT,
  "Customer Name" TEXT,
  "Phone" TEXT,
  "Party Size" INTEGER,
  "Status" TEXT,
  "Estimated Wait Time" INTEGER,
  "Actual Wait Time" INTEGER,
  "Wait Station" TEXT,
  "Pager" INTEGER,
  "Seating Preference" TEXT,
  "Partial Party" TEXT,
  "Notes" TEXT,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "WaitList BY CUSTOMER NAME" ON "WaitList" ("Customer Name");
CREATE INDEX "WaitList BY DATE CREATED" ON "WaitList" ("Date Created");
CREATE INDEX "WaitList BY STATUS" ON "WaitList" ("Status", "Date Created");
CREATE TABLE IF NOT EXISTS "Reservation" (
  "Number" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Customer Code" TEXT,
  "Customer Name" TEXT,
  "Phone" TEXT,
  "Start Time" TEXT,
  "End Time" TEXT,
  "Estimated Duration" INTEGER,
  "Party Size" INTEGER,
  "Status" TEXT,
  "Wait Station" TEXT,
  "Pager" INTEGER,
  "Seating Preference" TEXT,
  "Slot" INTEGER,
  "Confirmed" BOOLEAN,
  "Check In Time" TEXT,
  "Actual Wait Time" INTEGER,
  "Notes" TEXT,
  "User Code" TEXT,
  "Date Created" TEXT
);
CREATE INDEX "Reservation BY START TIME" ON "Reservation" ("Start Time");
CREATE INDEX "Reservation BY STATUS" ON "Reservation" ("Status", "Start Time");
CREATE TABLE IF NOT EXISTS "WaitStation" (
  "Description" TEXT
);
CREATE TABLE IF NOT EXISTS "Customer" (
  "Code" TEXT,
  "Name" TEXT,
  "Street 1" TEXT
);
CREATE INDEX "Customer BY CODE" ON "Customer" ("Code");
CREATE INDEX "Customer BY NAME" ON "Customer" ("Name");
CREATE TABLE IF NOT EXISTS "CustomerPhones" (
  "Number" TEXT,
  "Customer Code" TEXT,
  "Description" TEXT,
  "Type" TEXT,
  "Date Modified" TEXT,
  "Email" TEXT,
  "Contact" TEXT
);
CREATE INDEX "CustomerPhones BY CUSTOMER CODE" ON "CustomerPhones" ("Customer Code");
CREATE INDEX "CustomerPhones BY PHONE" ON "CustomerPhones" ("Number");
CREATE TABLE IF NOT EXISTS "CALLERID" (
  "Line" INTEGER,
  "Phone" TEXT,
  "Name" TEXT,
  "Date Created" TEXT,
  "Status" INTEGER
);
CREATE INDEX "CALLERID BY LINE" ON "CALLERID" ("Line");
CREATE TABLE IF NOT EXISTS "Streets" (
  "Street" TEXT,
  "Postal Code" TEXT,
  "Start House Number" INTEGER,
  "End House Number" INTEGER
);
CREATE INDEX "Streets BY STREET" ON "Streets" ("Street");
CREATE TABLE IF NOT EXISTS "PostalCode" (
  "Code" TEXT,
  "City" TEXT,
  "State" TEXT,
  "Country" TEXT,
  "Date Modified" TEXT
);
CREATE INDEX "PostalCode BY CODE" ON "PostalCode" ("Code");
CREATE TABLE IF NOT EXISTS "Company" (
  "Name" TEXT
);
