/*
 * Builds the SQL of the client archive list and the client picker as SqlBuilder statements, and
 * writes Client rows. insert and update share bindFields, which checks text widths and binds the
 * seventeen field values in column order. save runs the duplicate-number check and the write in
 * one transaction with the Client table locked, replacing or refusing a taken number, and records
 * an audit entry for the insert or update.
 */
#include "masterdata/ClientStore.h"

#include "app/AuditTrail.h"
#include "app/CodeSeries.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

namespace ClientStore {

SqlBuilder categoryFilter(const QString& path)
{
    SqlBuilder q;
    // Returning an empty builder lets callers append the result without testing the path first.
    if (path.isEmpty()) return q;
    q.add(QStringLiteral("and ")).add(SqlBuilder::pathOrBelow(QStringLiteral("coalesce(f_type,'')"), path, u'\\'));
    return q;
}

SqlBuilder archiveList(SearchField field, const QString& text, const QString& categoryPath, bool includeStopped)
{
    // "(1=1)" lets every optional condition that follows begin with "and".
    SqlBuilder q(QStringLiteral("select * from Client where (1=1) "));
    const QString v = text.trimmed();
    switch (field) {
    // coalesce makes a NULL column compare as an empty string, so those rows are not dropped by
    // the LIKE.
    case SearchField::Code: q.add(SqlBuilder::likeStartsWith(QStringLiteral("and coalesce(f_code,'')"), v)); break;
    case SearchField::Name: q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(f_name,'')"), v)); break;
    case SearchField::LinkMan:
        q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(f_linkman,'')"), v));
        break;
    case SearchField::Address:
        q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(f_address,'')"), v));
        break;
    case SearchField::None: break;
    }
    q.add(categoryFilter(categoryPath));
    // A NULL F_Useflag counts as 0, in use.
    if (!includeStopped) q.add(QStringLiteral("and coalesce(F_Useflag,0) = 0 "));
    q.add(QStringLiteral("order by f_code"));
    return q;
}

SqlBuilder pickList(const QString& code, const QString& name, const QString& address, const QString& categoryPath)
{
    SqlBuilder q(QStringLiteral("select * from Client where (coalesce(f_useflag,0)=0) "));
    if (!code.trimmed().isEmpty())
        q.add(SqlBuilder::likeStartsWith(QStringLiteral("and coalesce(F_code,'')"), code.trimmed()));
    if (!name.trimmed().isEmpty())
        q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(F_name,'')"), name.trimmed()));
    if (!address.trimmed().isEmpty())
        q.add(SqlBuilder::likeContains(QStringLiteral("and coalesce(F_address,'')"), address.trimmed()));
    q.add(categoryFilter(categoryPath));
    // F_type breaks ties between rows with the same number.
    q.add(QStringLiteral("order by F_code,F_type"));
    return q;
}

namespace {
void bindFields(SqlBuilder& q, const Fields& f)
{
    // Throws before anything is bound when a text is wider than its column. mem and useFlag are
    // not checked here.
    TextWidths::check(QStringLiteral("Client"),
                      {{"F_Code", f.code}, {"F_Name", f.name}, {"F_Type", f.type}, {"F_LinkMan", f.linkMan},
                       {"F_Phone", f.phone}, {"F_Address", f.address}, {"F_Postcode", f.postcode}, {"F_fax", f.fax},
                       {"F_handPhone", f.handPhone}, {"F_bank", f.bank}, {"F_account", f.account},
                       {"F_ratecode", f.rateCode}, {"F_homepage", f.homePage}, {"F_Email", f.email},
                       {"F_Enrol", f.enrol}});
    // The value order must match the column list in insert and the first seventeen placeholders in
    // update: code, name, type and so on, with mem and useFlag in tenth and eleventh place.
    q.add(QString(), f.code, f.name, f.type, f.linkMan, f.phone, f.address, f.postcode, f.fax, f.handPhone, f.mem,
          f.useFlag, f.bank, f.account, f.rateCode, f.homePage, f.email, f.enrol);
}
}  // namespace

qint64 insert(Database& db, const Fields& f)
{
    SqlBuilder q(QStringLiteral("Insert into Client(F_Code,F_Name,F_Type,F_LinkMan,F_Phone,F_Address,F_Postcode,F_fax,"
                                "F_handPhone,F_Mem,F_useFlag,F_bank,F_account,F_ratecode,F_homepage,F_Email,F_Enrol) "
                                "Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    bindFields(q, f);
    return db.insert(q);
}

void update(Database& db, qint64 id, const Fields& f)
{
    SqlBuilder q(QStringLiteral("Update Client Set F_code = ?,F_Name = ?,F_Type = ?,F_LinkMan = ?,F_Phone = ?,"
                                "F_Address = ?,F_Postcode = ?,F_fax = ?,F_handPhone = ?,F_Mem = ?,F_useFlag = ?,"
                                "F_bank = ?,F_account = ?,F_ratecode = ?,F_homepage = ?,F_Email = ?,F_enrol = ? "
                                "Where F_ID = ?"));
    bindFields(q, f);
    // The id binds to the eighteenth placeholder, after the seventeen field values, in the Where
    // clause.
    q.add(QString(), id);
    db.execute(q);
}

SaveResult save(Database& db, Fields fields, qint64 id, bool autoNumbering)
{
    Transaction t(db);
    db.lockTable(QStringLiteral("Client"));
    SaveResult r;
    // The query excludes the row being saved. Example: editing row 12 with number "C001" held by
    // row 15 gives holder 15, so the number counts as taken.
    const qint64 holder = db.scalar(SqlBuilder(QStringLiteral("Select F_ID From Client Where F_Code = ? and F_ID <> ? "),
                                               fields.code, id))
                              .toLongLong();
    if (holder > 0) {
        if (!autoNumbering) {
            r.code = fields.code;
            return r;   // nothing written; the transaction ends unused
        }
        // The number is drawn while the table lock is held, so no other writer can take it before
        // this row is written.
        fields.code = CodeSeries::nextClientCode(db);
    }
    if (id > 0) {
        // The snapshot must be taken before update, so recordChange can compare the old row with
        // the new one.
        const AuditTrail::Row before = AuditTrail::snapshot(db, QStringLiteral("Client"), id);
        update(db, id, fields);
        AuditTrail::recordChange(db, QStringLiteral("Client"), id, before);
        r.id = id;
    } else {
        r.id = insert(db, fields);
        AuditTrail::recordInsert(db, QStringLiteral("Client"), r.id);
    }
    // saved and code are set only after the commit succeeds. An exception before this line leaves
    // the transaction uncommitted.
    t.commit();
    r.saved = true;
    r.code = fields.code;
    return r;
}

}  // namespace ClientStore
