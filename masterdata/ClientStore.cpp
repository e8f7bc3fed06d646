#include "ClientStore.h"

#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"

namespace ClientStore {

SqlBuilder categoryFilter(const QString& path)
{
    SqlBuilder q;
    if (path.isEmpty()) return q;
    q.add(QStringLiteral("and (coalesce(f_type,'') = ? or coalesce(f_type,'') like ?) "), path,
          path + QStringLiteral("\\%"));
    return q;
}

SqlBuilder archiveList(SearchField field, const QString& text, const QString& categoryPath, bool includeStopped)
{
    SqlBuilder q(QStringLiteral("select * from Client where (1=1) "));
    const QString v = text.trimmed();
    switch (field) {
    case SearchField::Code: q.add(QStringLiteral("and coalesce(f_code,'') like ? "), v + QLatin1Char('%')); break;
    case SearchField::Name: q.add(QStringLiteral("and coalesce(f_name,'') like ? "), QLatin1Char('%') + v + QLatin1Char('%')); break;
    case SearchField::LinkMan:
        q.add(QStringLiteral("and coalesce(f_linkman,'') like ? "), QLatin1Char('%') + v + QLatin1Char('%'));
        break;
    case SearchField::Address:
        q.add(QStringLiteral("and coalesce(f_address,'') like ? "), QLatin1Char('%') + v + QLatin1Char('%'));
        break;
    case SearchField::None: break;
    }
    q.add(categoryFilter(categoryPath));
    if (!includeStopped) q.add(QStringLiteral("and coalesce(F_Useflag,0) = 0 "));
    q.add(QStringLiteral("order by f_code"));
    return q;
}

SqlBuilder pickList(const QString& code, const QString& name, const QString& address, const QString& categoryPath)
{
    SqlBuilder q(QStringLiteral("select * from Client where (coalesce(f_useflag,0)=0) "));
    if (!code.trimmed().isEmpty()) q.add(QStringLiteral("and coalesce(F_code,'') like ? "), code.trimmed() + QLatin1Char('%'));
    if (!name.trimmed().isEmpty())
        q.add(QStringLiteral("and coalesce(F_name,'') like ? "), QLatin1Char('%') + name.trimmed() + QLatin1Char('%'));
    if (!address.trimmed().isEmpty())
        q.add(QStringLiteral("and coalesce(F_address,'') like ? "), QLatin1Char('%') + address.trimmed() + QLatin1Char('%'));
    q.add(categoryFilter(categoryPath));
    q.add(QStringLiteral("order by F_code,F_type"));
    return q;
}

namespace {
void bindFields(SqlBuilder& q, const Fields& f)
{
    TextWidths::check(QStringLiteral("Client"),
                      {{"F_Code", f.code}, {"F_Name", f.name}, {"F_Type", f.type}, {"F_LinkMan", f.linkMan},
                       {"F_Phone", f.phone}, {"F_Address", f.address}, {"F_Postcode", f.postcode}, {"F_fax", f.fax},
                       {"F_handPhone", f.handPhone}, {"F_bank", f.bank}, {"F_account", f.account},
                       {"F_ratecode", f.rateCode}, {"F_homepage", f.homePage}, {"F_Email", f.email},
                       {"F_Enrol", f.enrol}});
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
    q.add(QString(), id);
    db.execute(q);
}

}  // namespace ClientStore
