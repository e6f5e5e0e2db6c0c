#pragma once

#include "platform/data/TableSchema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

class QSqlQuery;

namespace platform {

class Connection;

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum SearchDirection { adSearchForward = 1, adSearchBackward = -1 };
enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

// A record set read into memory when it is opened: every move, bookmark,
// position and Find works on the rows read, and a change is written back to
// its table by primary key, with an optimistic check that nobody else changed
// the columns being written since they were read.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: a statement in the file-database dialect, or a table name.
    void Open(const QString& source, Connection& connection, CursorType cursor = adOpenKeyset,
              LockType lock = adLockOptimistic, const QVariantList& parameters = {});
    void Close();
    void Requery();
    int State() const { return m_open ? adStateOpen : adStateClosed; }
    bool IsOpen() const { return m_open; }

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long count);

    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; -1 at BOF/EOF or with no rows
    void SetAbsolutePosition(long position);

    QVariant Bookmark() const;
    void SetBookmark(const QVariant& bookmark);

    // criterion: "Field op value" with op one of = <> < > <= >= LIKE; value a
    // number, 'text' (with '' for an apostrophe) or #date#. Leaves the record
    // set on the first match, or at EOF (forward) / BOF (backward).
    void Find(const QString& criterion, long skipRecords = 0, SearchDirection direction = adSearchForward,
              const QVariant& start = {});

    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const;  // -1 when absent
    const ColumnInfo& FieldInfo(int index) const;
    QVariant Value(const QString& field) const;
    QVariant Value(int index) const;
    void SetValue(const QString& field, const QVariant& value);
    void SetValue(int index, const QVariant& value);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const { return m_editMode; }

    QString Source() const { return m_source; }

    // ---- A row that other workstations may change meanwhile ----
    // Reads the current row again from its table by key, as it is stored now;
    // false when it is no longer there (the row read stays).
    bool Resync();
    // A column every save writes (who saved it, when) without the optimistic
    // check: another workstation's stamp does not refuse this save.
    void SetStamp(const QString& field, const QVariant& value);
    // During an edit of a stored row: values given that equal what the row
    // holds are neither written nor checked, so a save writes only what
    // changed. Returns how many columns other than stamps still change; with
    // none the edit is dropped and Update writes nothing.
    int KeepOnlyChanges();

private:
    // Rows are kept compactly: numbers in place, every text of a row in one
    // UTF-8 buffer, so a large record set costs little more than reading it;
    // a text becomes a QString only when it is asked for.
    struct Cell {
        enum Type : quint8 { Null, Int, Real, Text, Other };
        Type type = Null;
        quint32 length = 0;  // bytes of a text
        union {
            qint64 i;
            double d;
            quint32 offset;  // into the row's text buffer, or its list of other values
        } v{};
    };
    struct Row {
        std::vector<Cell> cells;
        QByteArray text;
        QList<QVariant> others;  // values of other types (dates, blobs from a server)
        qint64 id = 0;
    };
    struct FieldMeta {
        QString name;
        QString table;     // base table, empty for a computed column
        QString column;    // column in the base table
        ColumnInfo info;
    };

    static void AppendCell(Row& row, const QVariant& value);
    static Row MakeRow(const QList<QVariant>& values);
    static QVariant CellValue(const Row& row, int field);
    static QList<QVariant> RowValues(const Row& row);

    void RequireOpen() const;
    void RequireCurrent() const;
    void Load();
    void LoadSQLite(const QString& sql);
    void LoadFromQuery(QSqlQuery& query);
    void AddFieldMeta(const QString& name, const QString& table, const QString& column, const char* declaredType);
    void CheckUpdatable(int field) const;
    QVariant ToFieldValue(int field, const QVariant& stored) const;
    QVariant ConvertForColumn(int field, const QVariant& value) const;
    void WriteUpdate();
    void WriteInsert();
    QString UniqueTable() const;
    void RereadRow(QList<QVariant>& values, const QString& table);
    QString KeyWhere(const QString& table, const QList<QVariant>& values, QVariantList& params) const;
    int IndexOfId(qint64 id) const;
    bool MatchesCriterion(const Row& row, int field, const QString& op, const QVariant& value) const;

    Connection* m_connection = nullptr;
    QString m_source;
    QVariantList m_parameters;
    CursorType m_cursor = adOpenKeyset;
    LockType m_lock = adLockOptimistic;
    bool m_open = false;

    QList<FieldMeta> m_fields;
    QHash<QString, int> m_fieldIndex;  // lower-case name -> index
    std::vector<Row> m_rows;
    long m_pos = 0;              // index of the current row; -1 BOF; size() EOF
    bool m_currentDeleted = false;
    qint64 m_nextId = 1;

    int m_editMode = adEditNone;
    QList<QVariant> m_editValues;  // the values being edited, in storage form
    QList<bool> m_changed;       // per field, set by SetValue during an edit
    QList<int> m_unchecked;      // fields of the edit written without the optimistic check (stamps)
};

} // namespace platform
