#pragma once

// An older client database as the older edition kept it, written as an
// SQLite file of the same table: one Intake row per client, the current and
// previous job, the set-ups at home and at work and the income as columns of
// that row, yes/no answers and most amounts and dates as free texts.

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantHash>

class OlderIntakeFile {
public:
    // The older columns, in the older table's order. Every one is a text
    // except the few typed ones.
    static QStringList Columns()
    {
        return {
            // The client.
            "SocSecNo", "FirstName", "MidInit", "LastName", "Sex", "Marital", "Address", "City", "State", "ZIP",
            "County", "HomePhone", "WorkPhone", "Birthdate", "Dependents", "DateCurrSrv", "FirstDate",
            "PrevSrvYear1", "PrevSrvYear2", "Status", "Ethnic", "Education", "Degree Field", "EdYears",
            "StudLocation", "StudLong", "TrainProg", "Goals", "Memo", "TypeWPM",
            "EmergFirstName", "EmergLastName", "EmergAddr", "EmergCity", "EmergState", "EmergZip", "EmergRelate",
            "EmergPhone", "PrimDisable", "SecDisable", "VisionDR", "VisDRPhone", "LastEyeExam", "MDName", "MDPhone",
            "LastDRExam", "CurrMeds", "Allergen", "Acuity", "Lighting", "Fluctuation", "Contrast", "Refer",
            "OtherRef", "RefName",
            // Yes/no answers, as texts.
            "Bene", "Citizen", "CAST", "Consult", "Develop", "Employed", "EquipLoan", "Evaluation", "Hearing", "IC",
            "LegalBlind", "Mental", "OnSite", "PASS", "Physical", "Placement", "PrivRehab", "ProgCOR", "ProgCSC",
            "ProgPriv", "ProgPWI", "Retention", "Severe", "Student", "Training", "VET", "Visual", "TouchType",
            // The current and the previous job.
            "EmpName", "EmpState", "EmpAddress", "EmpCity", "EmpZIP", "WorkPhoneCopy", "EmpPosition",
            "EmpStartDate", "HireDate", "Supervisor", "SupvPhone", "EmpBene", "EmpAmount", "Wages",
            "PrevEmployer", "PrevPosition", "PrevLastDate", "PrevEmpLong", "PrevSupv", "PrevSupvPhone", "PrevBene",
            "PrevEmpAmount", "PrevWage",
            // The set-ups at home and at work.
            "HomeSys", "HomeRam", "HomeHDSize", "HomeCDRom", "HomeMonitor", "HomeOS", "HomeOpSysVer",
            "HomeAccessTec", "HomeNetSys", "HomeAppsUsed", "HomeBraille",
            "WorkSys", "WorkRam", "WorkHDSize", "WorkCDRom", "WorkMonitor", "WorkOS", "WorkOS Ver", "WorkAccTech",
            "WorkNetSys", "WorkAppsUsed", "WorkBraille",
            // Income.
            "ADFC", "ADFCLong", "GA", "GALong", "Pension", "PenLong", "Unknown", "OtherLong", "Other", "SSI",
            "SSILong", "SSDI", "SSDILong", "VA", "VALong", "WComp", "WCLong", "WageLong"};
    }

    // Creates the file with every column but those left out, and a site's
    // own columns after them; TYPED gives columns another type than their
    // usual one (a numeric SocSecNo, the typed columns of a converted file).
    explicit OlderIntakeFile(const QString& path, const QStringList& leftOut = {}, const QHash<QString, QString>& typed = {},
                             const QStringList& siteColumns = {})
        : m_name(QUuid::createUuid().toString())
    {
        QFile::remove(path);
        for (const QString& column : Columns())
            if (!leftOut.contains(column))
                m_columns << column;
        m_columns << siteColumns;
        QStringList declared;
        for (const QString& column : m_columns)
            declared << QStringLiteral("\"%1\" %2").arg(column, typed.value(column, TypeOf(column)));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(path);
            db.open();
            Run(db, QStringLiteral("CREATE TABLE Intake (%1)").arg(declared.join(QStringLiteral(", "))));
            Run(db, QStringLiteral("BEGIN"));
        }
    }
    ~OlderIntakeFile() { Close(); }

    // One client; the columns not given are Null.
    void Add(const QVariantHash& values)
    {
        QStringList names, marks;
        QVariantList bound;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!m_columns.contains(it.key()))
                continue;
            names << QStringLiteral("\"%1\"").arg(it.key());
            marks << QStringLiteral("?");
            bound << it.value();
        }
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(QStringLiteral("INSERT INTO Intake (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const QVariant& v : bound)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("older row: %s", qPrintable(q.lastError().text()));
    }

    // A statement of the site's own (a table of its own beside Intake).
    void Execute(const QString& sql)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name);
        Run(db, sql);
    }

    // Writes the rows and closes the file.
    void Close()
    {
        if (m_name.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_name);
            Run(db, QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

private:
    static QString TypeOf(const QString& column)
    {
        if (column == QLatin1String("Dependents") || column.startsWith(QLatin1String("PrevSrvYear")))
            return QStringLiteral("INTEGER");
        if (column == QLatin1String("DateCurrSrv") || column == QLatin1String("FirstDate"))
            return QStringLiteral("DATETIME");
        return QStringLiteral("TEXT");
    }
    static void Run(QSqlDatabase& db, const QString& sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("older file: %s", qPrintable(q.lastError().text()));
    }

    QString m_name;
    QStringList m_columns;
};
