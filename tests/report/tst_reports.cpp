// Report templates: rendering, preview, designer, report manager and the shipped templates.
#include "app/AppPaths.h"
#include "app/grid/DBGridEh.h"
#include "app/PubUnit.h"
#include "app/report/ReportPages.h"
#include "app/report/ReportRender.h"
#include "app/report/Reports.h"
#include "app/report/uFrmReportDesign.h"
#include "app/report/uFrmReportGl.h"
#include "app/report/uFrmReportPreview.h"
#include "platform/db/RecordSet.h"
#include "tests/report/ReportFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/quillan/DemoData.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTemporaryDir>
#include <QTextTable>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

namespace {

// Writes a template into the program's report directory, creating the directory first. The QVERIFY
// returns only from this helper, so a failed open marks the test failed without stopping the
// caller.
void writeTemplate(const QString& fileName, const QString& text)
{
    QDir().mkpath(AppPaths::reportDir());
    QFile f(QDir(AppPaths::reportDir()).filePath(fileName));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written as UTF-8 after truncation, so a template left by an earlier run is replaced in full.
    f.write(text.toUtf8());
}

// Lets assertions compare visible text: entities such as &amp; come back as characters, and block
// boundaries become newlines.
QString plain(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// What a preview showed, and how many dialogs of each kind opened.
struct Shown {
    QStringList previews;   // html of each preview
    QStringList designers;  // template text each designer opened with
};

// Captures the Shown by reference, so it must outlive the DialogScript that runs this. Every
// dialog is accepted; only previews and designers are recorded.
DialogRunner recordInto(Shown& shown)
{
    return [&shown](QDialog* d) {
        if (auto* p = qobject_cast<TfrmReportPreview*>(d)) shown.previews << p->html;
        if (auto* ds = qobject_cast<TfrmReportDesign*>(d)) shown.designers << ds->memoSource->toPlainText();
        return int(QDialog::Accepted);
    };
}

// The shipped templates, each with the sources its window binds (portable forms of the
// windows' statements).
struct Shipped {
    // The template's file name without .html.
    const char* name;
    // Pairs of source name and SQL; a ? is bound to the chosen contract's F_cltID when the test
    // opens the source.
    QList<QPair<QString, QString>> sources;
    // Variables the template needs beyond those the test sets for every template.
    QMap<QString, QString> variables;
};

// Lists every template the demo-data test expects in the shipped directory. That test compares
// this list with the files present, so a template added there needs an entry here.
QList<Shipped> shippedTemplates()
{
    const QString contractCols = QStringLiteral(
        "c.F_cltID,c.F_code,c.F_name,c.F_type,c.F_date as c_date,c.F_totalprice,c.F_priceUnit,c.F_beginDate,"
        "c.F_endDate,c.F_dept,c.F_status,");
    // frxMain walks all contracts; each of the six detail sources reads one contract's records
    // through the ? parameter.
    const QList<QPair<QString, QString>> contract = {
        {"frxMain", "select * from Contract order by F_date"},
        {"frxDetail1", "select * from t_SKrec where F_cltID = ?"},
        {"frxDetail2", "select * from t_ZXrec where F_cltID = ?"},
        {"frxDetail3", "select * from t_TXrec where F_cltID = ?"},
        {"frxDetail4", "select * from t_BGrec where F_cltID = ?"},
        {"frxDetail5", "select * from t_TPrec where F_cltID = ?"},
        {"frxDetail6", "select * from t_FJrec where F_cltID = ?"},
    };
    // A flag above zero selects F_client1 and F_FZR1 and contracts with F_SFflag 1. Any other flag
    // selects the side-2 columns, so due(-1) filters on F_SFflag = -1.
    auto due = [](int flag) {
        const QString side = flag > 0 ? QStringLiteral("1") : QStringLiteral("2");
        return QStringLiteral("select SK.F_OLDcode,SK.F_YSprice,SK.F_YSdate,SK.F_KPprice,SK.F_memo1, c.F_ID,c.F_cltID,"
                              "c.F_code,c.F_Name,c.F_client%1,c.F_FZR%1, 0 as f_num from t_SKrec as SK left join "
                              "Contract as c on SK.F_cltID = c.F_cltID where c.F_SFflag = %2")
            .arg(side).arg(flag);
    };
    // Same choice of side as due, over the contracts themselves rather than their receipts.
    auto ending = [](int flag) {
        const QString side = flag > 0 ? QStringLiteral("1") : QStringLiteral("2");
        return QStringLiteral("select c.F_ID,c.F_cltID,c.F_code,c.F_Name,c.F_type,c.F_empName,c.F_date, c.F_totalprice,"
                              "c.F_priceUnit,F_beginDate,F_endDate,c.F_dept,c.F_memo1, c.F_client%1,c.F_FZR%1,c.F_status,"
                              " 0 as f_num from contract as c where c.F_SFflag = %2")
            .arg(side).arg(flag);
    };
    // Same choice of side as due, over the reminder records joined to their contracts.
    auto reminders = [](int flag) {
        const QString side = flag > 0 ? QStringLiteral("1") : QStringLiteral("2");
        return QStringLiteral("select c.F_ID,c.F_cltID,c.F_code,c.F_name,c.F_client%1,c.F_FZR%1, t.F_awokeDate,"
                              "t.F_awokeTime,t.F_caption,t.F_memo1,t.F_editDate,t.F_operName, 0 as f_num from t_TXrec as t "
                              "left join Contract as c on t.F_cltID = c.F_cltID where c.F_SFflag = %2")
            .arg(side).arg(flag);
    };
    // The list templates show memoDate as a fixed period text.
    const QMap<QString, QString> list = {{"memoDate", "统计日期：自 启用系统 至 记帐最后一天"}};
    return {
        {"frHtXianqing", contract, {}},
        {"frHtShouKuan", contract, {}},
        {"frHtZhiXing", contract, {}},
        {"frHtBianGeng", contract, {}},
        {"frHtList", contract, {}},
        {"frHTreport1", contract, {}},
        {"frHTreport2", contract, {}},
        {"frHTreport3", contract, {}},
        {"frHTreport4", contract, {}},
        {"frAwokeFx", {{"frxDBD1", due(1)}, {"frxDBD2", due(-1)}}, {}},
        {"frAwokeFx1", {{"frxDBD1", ending(1)}, {"frxDBD2", ending(-1)}}, {}},
        {"frAwokeFx2", {{"frxDBD1", reminders(1)}, {"frxDBD2", reminders(-1)}}, {}},
        {"frStatFx",
         {{"frxDM", "select F_type as F_name,count(*) as F_num,sum(F_totalprice) as F_totalprice from Contract group by F_type"}},
         {{"Memo1", "合同类型/合同档案统计分析直方图"}, {"Memo2", "合同类型"}}},
        {"frCltMan", {{"frxDM", "select * from Client order by F_Code"}}, list},
        {"frShouKuanMan",
         {{"frxDM", "select " + contractCols +
                        "c.F_empName, sk.F_ID,sk.F_date,sk.F_Oldcode,sk.F_YSprice,sk.F_YSdate,sk.F_SKprice,sk.F_SKdate,"
                        "sk.F_KPprice,sk.F_memo1,sk.F_operName from t_SKrec as sk left join Contract as c on sk.F_cltID = "
                        "c.F_cltID order by sk.F_date"}},
         list},
        {"frHTZXman",
         {{"frxDM", "select " + contractCols +
                        "c.F_empName as c_empName, z.F_ID,z.F_ZXdate,z.F_ZXmem,z.F_GZL,z.F_JD,z.F_empName,z.F_editDate,"
                        "z.F_memo1 from t_ZXrec as z left join Contract as c on z.F_cltID = c.F_cltID"}},
         list},
        {"frContractBGman",
         {{"frxDM", "select " + contractCols +
                        "c.F_empName, b.F_ID,b.F_STdate,b.F_BGitem,b.F_HTcode,b.F_HTname,b.F_BGbegin,b.F_BGend,"
                        "b.F_BGreason,b.F_STemp,b.F_memo1,b.F_PZemp,b.F_PZdate,b.F_operName,b.F_editDate,b.F_BGdate from "
                        "t_BGrec as b left join Contract as c on b.F_cltID = c.F_cltID"}},
         list},
        {"frHTFJman",
         {{"frxDM", "select " + contractCols +
                        "c.F_empName as c_empName, f.F_ID,f.F_filePos,f.F_fileName,f.F_fileExt,f.F_memo1,f.F_empName,"
                        "f.F_editDate from t_FJrec as f left join Contract as c on f.F_cltID = c.F_cltID"}},
         list},
        {"frSKdetailTj",
         {{"frxDM", "select s.F_date,s.F_oldcode,(s.F_ysPrice * c.F_SFflag) as F_ysPrice, s.F_ysDate,(s.F_skPrice * "
                    "c.F_SFflag) as F_skPrice, s.F_skDate,(s.F_kpPrice * c.F_SFflag) as F_kpPrice,s.F_operName,s.F_memo1, "
                    "c.F_code,c.F_name,c.F_type,c.F_empname,c.F_date as c_date,c.F_dept, c.F_totalPrice, c.F_beginDate,"
                    "c.F_endDate,c.F_client1,c.F_client2,c.F_fzr1, c.F_fzr2,c.F_status,c.F_GDflag,c.F_SFflag from t_SKrec "
                    "as s left join Contract as c on s.F_cltID = c.F_cltID Order By c.F_code,s.F_Date"}},
         list},
        {"frZXdetailTj",
         {{"frxDM", "select z.*,c.F_code,c.F_name,c.F_type,c.F_empname as c_empname, c.F_date as c_date,c.F_totalPrice,"
                    "c.F_beginDate,c.F_endDate,c.F_client1, c.F_client2,c.F_fzr1,c.F_fzr2,c.F_status,c.F_GDflag,c.F_dept "
                    "from t_ZXrec as z left join Contract as c on z.F_cltID = c.F_cltID Order By z.F_Date"}},
         list},
        {"frTXdetailTj",
         {{"frxDM", "select s.*,c.F_code,c.F_name,c.F_type,c.F_empname,c.F_date as c_date, c.F_totalPrice, c.F_beginDate,"
                    "c.F_endDate,c.F_client1,c.F_client2,c.F_fzr1, c.F_fzr2,c.F_status,c.F_GDflag,c.F_dept from t_TXrec as "
                    "s left join Contract as c on s.F_cltID = c.F_cltID Order By c.F_code,s.F_editDate"}},
         list},
        {"frBGdetailTJ", {{"frxDM", "select * from t_BGrec Order By F_BGdate"}}, list},
        {"frSKtotalTj", {{"frxDM", "select * from tempSKrec Order By F_HTcode"}}, list},
        {"frKHSKtotalTj", {{"frxDM", "select * from tempSKrec Order By F_HTcode"}}, list},
        {"frAuditLog",
         {{"frxDM", "select F_ID, F_time, F_operName, F_station, F_table as F_tableName, F_table, F_key, F_cltID, "
                    "F_action, F_field, F_field as F_fieldCaption, F_oldValue, F_newValue from t_AuditLog "
                    "order by F_ID desc"}},
         list},
        {"frZLfxTj",
         {{"frxDM", "select c.F_code as F_HTcode,c.F_name as F_HTname,c.F_client1 as F_client,c.F_empName as F_EmpName,"
                    "1 as F_count,c.F_priceUnit,c.F_SFflag as F_OperFlag,s.F_YSprice as F_age0,0.0 as F_age30,"
                    "0.0 as F_age60,0.0 as F_age90,0.0 as F_ageOver,s.F_YSprice as F_open from t_SKrec as s inner join "
                    "Contract as c on s.F_cltID = c.F_cltID order by c.F_code"}},
         list},
    };
}

// Every tag of a template must name something its binding gives: a variable, a source
// (and its _current/_total/_count), or, inside a source's section, one of its fields.
QStringList templateProblems(const QString& text, const ReportBinding& binding)
{
    // Indexes the bound record sets by source name for the lookups below.
    QMap<QString, const RecordSet*> sources;
    for (const ReportSource& s : binding.sources) sources.insert(s.name, s.records);
    // Tries each source name alone and with _current, _total or _count, and returns that source's
    // records and the matched suffix. For example, frxDM_total gives frxDM's records and _total; a
    // name matching none gives null.
    auto sourceOf = [&](const QString& name, QString* suffix) -> const RecordSet* {
        for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
            for (const char* sfx : {"", "_current", "_total", "_count"}) {
                if (name == it.key() + QLatin1String(sfx)) {
                    *suffix = QLatin1String(sfx);
                    return it.value();
                }
            }
        }
        return nullptr;
    };
    // A name ending in _大写 is accepted only when the field before that suffix is numeric, whatever
    // numeric says. Any other name must be an existing field, and inside a total it must also be
    // numeric.
    auto isField = [](const RecordSet* rs, const QString& name, bool numeric) {
        const QString capitals = QStringLiteral("_大写");
        if (name.endsWith(capitals)) return isNumericField(*rs, rs->fieldIndex(name.chopped(capitals.size())));
        const int f = rs->fieldIndex(name);
        return f >= 0 && (!numeric || isNumericField(*rs, f));
    };

    QStringList problems;
    // One open section: its tag name, the records whose fields it brings into scope, and whether
    // those fields are read as totals.
    struct Open {
        QString name;
        const RecordSet* rows;   // the source whose fields are in scope, or null
        bool total;
    };
    QList<Open> stack;
    // Captures the kind character (#, ^, /, & or {) and the trimmed name. The optional } before
    // the closing braces lets {{{name}}} match with kind {.
    static const QRegularExpression tag(QStringLiteral(R"(\{\{\s*([#^/&{]?)\s*([^}]*?)\s*\}?\}\})"));
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1);
        const QString name = m.captured(2);
        // Triple braces and & count as problems here, even though userTextPrintsLiterally shows
        // the renderer escapes them as well.
        if (kind == QLatin1String("&") || kind == QLatin1String("{")) problems << QStringLiteral("unescaped tag ") + name;
        if (kind == QLatin1String("/")) {
            // A closing tag must match the innermost open section. A wrong or extra closing tag is
            // reported and leaves the stack unchanged.
            if (stack.isEmpty() || stack.last().name != name) problems << QStringLiteral("unbalanced ") + name;
            else stack.removeLast();
            continue;
        }
        QString suffix;
        if (const RecordSet* rs = sourceOf(name, &suffix)) {
            // A source section opens a scope: _count brings in no fields, and _total brings in
            // numeric fields only. A bare source tag outside # or ^ needs no more checking.
            if (kind == QLatin1String("#") || kind == QLatin1String("^"))
                stack << Open{name, suffix == QLatin1String("_count") ? nullptr : rs, suffix == QLatin1String("_total")};
            continue;
        }
        // A dotted name reads one field of a source through a suffix, as in
        // frxDM_total.F_totalPrice; frxDM.F_code, which has no suffix, is reported.
        if (name.contains(QLatin1Char('.'))) {
            const QString head = name.section(QLatin1Char('.'), 0, 0);
            // Everything after the first dot is the field name.
            const QString field = name.section(QLatin1Char('.'), 1);
            const RecordSet* rs = sourceOf(head, &suffix);
            if (!rs || suffix.isEmpty() || !isField(rs, field, suffix == QLatin1String("_total")))
                problems << QStringLiteral("unknown ") + name;
            continue;
        }
        // Variables are checked first, then each enclosing section from the innermost out,
        // skipping sections that bring no records. A field is therefore known inside any source
        // section around it, and RowNo in any such section except a total.
        bool known = binding.variables.contains(name);
        for (int i = int(stack.size()) - 1; i >= 0 && !known; --i) {
            if (!stack.at(i).rows) continue;
            known = isField(stack.at(i).rows, name, stack.at(i).total) ||
                    (!stack.at(i).total && name == QLatin1String("RowNo"));
        }
        // An unknown name is reported, but its section is still pushed, so its closing tag adds no
        // second, unbalanced problem.
        if (!known) problems << QStringLiteral("unknown ") + name;
        if (kind == QLatin1String("#") || kind == QLatin1String("^")) stack << Open{name, nullptr, false};
    }
    // Sections still open at the end of the text.
    for (const Open& o : stack) problems << QStringLiteral("unclosed ") + o.name;
    return problems;
}

// The pages on which each row of the document's last table begins and ends.
QList<QPair<int, int>> rowPages(QTextDocument& doc)
{
    // A y position lies on page floor(y / pageHeight): with a height of 400, y 380 is on page 0
    // and y 420 on page 1.
    const double pageHeight = doc.pageSize().height();
    QTextTable* table = nullptr;
    // Only top-level frames are searched, and the last table found wins; a document without a
    // table gives an empty list.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) table = t;
    QList<QPair<int, int>> pages;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (int r = 0; table && r < table->rows(); ++r) {
        // A row spans from the highest first block to the lowest last block among its cells,
        // because its tallest cell decides where the row ends.
        double top = 1e300, bottom = -1e300;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
            bottom = std::max(bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        // bottom - 1 keeps a row that ends exactly on a page boundary on the page where it began:
        // top 380 and bottom 400 give (0, 0), not (0, 1).
        pages << qMakePair(int(std::floor(top / pageHeight)), int(std::floor((bottom - 1) / pageHeight)));
    }
    return pages;
}

// Rows that begin on one page and end on the next.
QList<int> cutRows(QTextDocument& doc)
{
    QList<int> cut;
    const QList<QPair<int, int>> pages = rowPages(doc);
    // Indices are table rows, so a header row counts as row 0.
    for (int r = 0; r < pages.size(); ++r)
        if (pages.at(r).first != pages.at(r).second) cut << r;
    return cut;
}

}  // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void templateRendersVariablesAndEveryRow_data() { addEngineRows(); }
    void templateRendersVariablesAndEveryRow()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // TotalFormat is global; it is cleared at the end so later tests find it empty.
        TotalFormat = QStringLiteral(",0.00");
        addContract(s.db(), 1, "HT-001", "甲合同", 1234.5, "1900-08-14");
        addContract(s.db(), 2, "HT-002", "乙合同", 1000000);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        // Row indices start at zero, so row 1 is HT-002, which the _current section below must
        // print.
        rs.setCurrentRow(1);

        ReportBinding b;
        GridColumn amount(QStringLiteral("F_totalPrice"), QStringLiteral("合同金额"));
        amount.displayFormat = QStringLiteral("0.0");
        // The grid column's format 0.0 applies to cells and totals alike: 1234.5 prints as 1234.5,
        // 1000000 as 1000000.0, and their total as 1001234.5.
        b.addSource(QStringLiteral("frxDM"), &rs, {amount});
        b.variables.insert(QStringLiteral("sCurKHname"), QStringLiteral("示范公司"));
        b.variables.insert(QStringLiteral("memoDate"), QStringLiteral("统计日期：自 启用系统 至 记帐最后一天"));
        // The lower-case tag f_SFflag still resolves to F_SFflag, as the 1 expected at the end of
        // each row shows; RowNo counts from 1.
        const ReportOutput out = renderReport(QStringLiteral(
            "<h1>{{sCurKHname}}</h1><p>{{memoDate}}</p>{{#frxDM}}<p>{{RowNo}}|{{F_code}}|{{F_totalPrice}}|"
            "[{{F_beginDate}}]|{{f_SFflag}}</p>{{/frxDM}}"
            "<p>{{frxDM_count}} {{frxDM_total.F_totalPrice}} {{#frxDM_current}}{{F_name}}{{/frxDM_current}}</p>"),
            b);
        QVERIFY2(out.ok(), qPrintable(out.error));
        // Assertions below look for substrings of the visible text, not for the markup.
        const QString text = plain(out.html);
        QVERIFY(text.contains(QStringLiteral("示范公司")));
        QVERIFY(text.contains(QStringLiteral("统计日期：自 启用系统 至 记帐最后一天")));
        QVERIFY(text.contains(QStringLiteral("1|HT-001|1234.5|[]|1")));      // the grid's format; unset date empty
        QVERIFY(text.contains(QStringLiteral("2|HT-002|1000000.0|[2024-05-06]|1")));
        QVERIFY(text.contains(QStringLiteral("2 1001234.5 乙合同")));

        // Without a grid column, money takes the money format.
        ReportBinding plainBinding;
        plainBinding.addSource(QStringLiteral("frxDM"), &rs);
        // Without a grid column the amount takes TotalFormat, set above to ,0.00.
        QCOMPARE(plain(renderReport(QStringLiteral("{{#frxDM}}{{F_totalPrice}};{{/frxDM}}"), plainBinding).html),
                 QStringLiteral("1,234.50;1,000,000.00;"));
        TotalFormat.clear();
    }

    void userTextPrintsLiterally()
    {
        TestSession s(QStringLiteral("sqlite"));
        // The stored name and memo contain markup, entities, quotes and a line break.
        addContract(s.db(), 1, "HT-001", "<b>x</b>&'\"", 1, "2024-01-01", "第一行\n<i>第二行</i>");
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        ReportBinding b;
        b.addSource(QStringLiteral("frxDM"), &rs);
        b.variables.insert(QStringLiteral("sCurKHname"), QStringLiteral("A&B <公司>"));
        // All three forms, {{x}}, {{{x}}} and {{& x}}, are expected to print the same escaped
        // text, unlike Mustache, where the last two insert raw HTML.
        const ReportOutput out = renderReport(
            QStringLiteral("<p>{{sCurKHname}}|{{{sCurKHname}}}</p>{{#frxDM}}<p>{{F_name}}|{{{F_name}}}|{{& F_name}}</p>"
                           "<p>{{F_memo1}}</p>{{/frxDM}}"),
            b);
        QVERIFY2(out.ok(), qPrintable(out.error));
        // No raw <b> reaches the HTML; plain() then turns the escapes back into characters.
        QVERIFY(!out.html.contains(QStringLiteral("<b>x")));
        const QString text = plain(out.html);
        QVERIFY2(text.contains(QStringLiteral("<b>x</b>&'\"|<b>x</b>&'\"|<b>x</b>&'\"")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("A&B <公司>|A&B <公司>")));
        QVERIFY(text.contains(QStringLiteral("第一行\n<i>第二行</i>")));   // the line break kept, the markup as text
    }

    void emptyValuesAreFalseAndAmountsHaveCapitals()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-001", "甲", 1409.5);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        ReportBinding b;
        b.addSource(QStringLiteral("frxDM"), &rs);
        b.variables.insert(QStringLiteral("memoDate"), QString());
        // F_memo2 is null, so its section disappears, and F_client1 is empty, so its inverted
        // section shows; the empty memoDate variable counts as false too.
        const ReportOutput out = renderReport(
            QStringLiteral("{{#frxDM}}[{{#F_memo2}}异常：{{F_memo2}}{{/F_memo2}}{{^F_client1}}无甲方{{/F_client1}}"
                           "{{#F_code}}{{F_code}}{{/F_code}}|{{F_totalPrice_大写}}]{{/frxDM}}{{^memoDate}}无日期{{/memoDate}}"
                           "{{frxDM_total.F_totalPrice_大写}}"),
            b);
        QVERIFY2(out.ok(), qPrintable(out.error));
        // The whole output is compared, so the renderer adds nothing around the template.
        QCOMPARE(out.html, QStringLiteral("[无甲方HT-001|壹仟肆佰零玖元伍角]无日期壹仟肆佰零玖元伍角"));

        // No rows: no total row, and an empty list is false.
        rs.open(QStringLiteral("select * from Contract where F_ID < 0"));
        const QString none = renderReport(QStringLiteral("{{#frxDM_total}}合计{{/frxDM_total}}{{^frxDM}}无记录{{/frxDM}}"
                                                         "{{frxDM_count}}"),
                                          b).html;
        // The _total section gives nothing, the inverted list section shows, and the count is 0.
        QCOMPARE(none, QStringLiteral("无记录0"));
    }

    void documentsOfTheCurrentRowWalkNoRows()
    {
        TestSession s(QStringLiteral("sqlite"));
        for (int i = 1; i <= 5; ++i) addContract(s.db(), i, QStringLiteral("HT-%1").arg(i), QStringLiteral("合同%1").arg(i), i);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_cltID"));
        // Row index 3 is the fourth row, which holds 合同4.
        rs.setCurrentRow(3);
        ReportBinding b;
        b.addSource(QStringLiteral("frxMain"), &rs);
        const QString document = QStringLiteral("{{#frxMain_current}}{{F_name}}{{/frxMain_current}}");
        // reportRowsUsed counts the rows a document walks. A template that reads only the current
        // row walks none; one with the list section walks all 5.
        QCOMPARE(reportRowsUsed(document, b), 0);
        QCOMPARE(renderReport(document, b).html, QStringLiteral("合同4"));
        QCOMPARE(reportRowsUsed(QStringLiteral("{{#frxMain}}{{F_name}}{{/frxMain}}"), b), 5);
    }

    void chineseCapitals_data()
    {
        // Each row pairs an amount with its uppercase money text. A run of zeros inside the number
        // becomes a single 零, a whole amount ends in 整, and a negative one begins with 负.
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("round") << 100.0 << "壹佰元整";
        QTest::newRow("jiao") << 1409.5 << "壹仟肆佰零玖元伍角";
        QTest::newRow("fen after zero jiao") << 1000.05 << "壹仟元零伍分";
        QTest::newRow("ten thousands") << 100100.0 << "壹拾万零壹佰元整";
        QTest::newRow("zero group") << 10000001.0 << "壹仟万零壹元整";
        QTest::newRow("yi") << 230000000.0 << "贰亿叁仟万元整";
        QTest::newRow("cents only") << 0.56 << "伍角陆分";
        QTest::newRow("zero") << 0.0 << "零元整";
        QTest::newRow("negative") << -12.3 << "负壹拾贰元叁角";
        QTest::newRow("long") << 12345678.9 << "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角";
    }
    void chineseCapitals()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(chineseMoneyText(amount), text);
    }

    void faultyTemplateIsReportedNotShown()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-001", "甲", 1);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        // The section is never closed, so the template fails before any preview opens.
        writeTemplate(QStringLiteral("frBroken.html"), QStringLiteral("{{#frxDM}}<p>{{F_code}}</p>"));
        Shown shown;
        // Records any preview or designer the call opens; none is expected.
        DialogScript record(recordInto(shown));
        PreviewReport(QStringLiteral("frBroken"), &rs);
        QVERIFY(shown.previews.isEmpty());
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.shown().at(0).first.startsWith(QStringLiteral("报表模板“frBroken”有错误：")));
        // The error message is expected with 3 as its second value.
        QCOMPARE(s.messages.shown().at(0).second, 3);
    }

    void previewBindsTheListAndAsksTheWindow_data() { addEngineRows(); }
    void previewBindsTheListAndAsksTheWindow()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        // SysCode supplies sCurKHname when the window's value callback gives nothing for it.
        SysCode = QStringLiteral("示范公司");
        addContract(s.db(), 1, "HT-001", "甲合同", 5);
        RecordSet rs(&s.db());
        Shown shown;
        DialogScript record(recordInto(shown));
        // The file is stored in upper case to show that the lookup ignores the case of the name.
        writeTemplate(QStringLiteral("FRSHOUKUANMAN.HTML"),
                      QStringLiteral("<h1>{{sCurKHname}}</h1><p>{{memoDate}}</p>{{#frxDM}}<p>{{F_code}}</p>{{/frxDM}}"));
        QStringList asked;
        // Records each variable the preview asks the window for. Only memoDate gets a value; the
        // invalid QVariant leaves the default for the other.
        auto values = [&](const QString& name) -> QVariant {
            asked << name;
            return name == QLatin1String("memoDate") ? QVariant(QStringLiteral("统计日期：自 2024年01月01日 至 记帐最后一天"))
                                                     : QVariant();
        };

        PreviewReport(QStringLiteral("frShouKuanMan"), &rs, values);   // not open: nothing
        rs.open(QStringLiteral("select * from Contract where F_code = 'none'"));
        PreviewReport(QStringLiteral("frShouKuanMan"), &rs, values);   // empty: nothing
        QVERIFY(shown.previews.isEmpty());
        // Neither a closed nor an empty record set opens a preview or asks for any variable.
        QVERIFY(asked.isEmpty());

        rs.open(QStringLiteral("select * from Contract"));
        PreviewReport(QStringLiteral("frShouKuanMan"), &rs, values);    // the file name matched without case
        QCOMPARE(shown.previews.size(), 1);
        // Each variable is asked for once, in this order, and only when a preview really opens.
        QCOMPARE(asked, (QStringList{"sCurKHname", "memoDate"}));
        QCOMPARE(plain(shown.previews.at(0)),
                 QStringLiteral("示范公司\n统计日期：自 2024年01月01日 至 记帐最后一天\nHT-001"));

        // The designer opens on an empty list too, with both variables empty.
        rs.open(QStringLiteral("select * from Contract where F_code = 'none'"));
        // The designer is called without a value callback; it still opens on the template text.
        DesignReport(QStringLiteral("frShouKuanMan"), &rs);
        QCOMPARE(shown.designers.size(), 1);
        QVERIFY(shown.designers.at(0).startsWith(QStringLiteral("<h1>{{sCurKHname}}")));
        QVERIFY(s.messages.shown().isEmpty());
        SysCode.clear();
    }

    // A preview of a missing template would be an empty page passed off as an empty list;
    // the designer starts a new one.
    void missingTemplateIsReportedAndTheDesignerStartsEmpty()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-001", "甲", 1);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        Shown shown;
        DialogScript record(recordInto(shown));
        // A missing template gives one message naming the file under Qr/ and the report directory,
        // with 2 as its second value, and no preview.
        PreviewReport(QStringLiteral("frNoSuchReport"), &rs);
        QCOMPARE(shown.previews, QStringList());
        QCOMPARE(s.messages.shown(),
                 (QList<QPair<QString, int>>{{AppPaths::notFoundText(QStringLiteral("Qr/frNoSuchReport.html")), 2}}));
        QVERIFY(s.messages.texts().value(0).contains(QDir::toNativeSeparators(AppPaths::reportDir())));
        // The designer opens with empty text, adds no message, and merely opening it creates no
        // file.
        DesignReport(QStringLiteral("frNoSuchReport"), &rs);
        QCOMPARE(shown.designers, QStringList{QString()});
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(!QFile::exists(reportTemplatePath(QStringLiteral("frNoSuchReport"))));
    }

    // The designer saves into the program directory, and that copy wins over the shipped
    // one, which stays as it was.
    void designedTemplateWinsOverTheShippedOne()
    {
        TestSession s(QStringLiteral("sqlite"));
        QTemporaryDir installed;
        // Points the search for shipped templates at a temporary directory; it is reset to empty
        // at the end.
        AppPaths::setShippedDirs({installed.path()});
        QVERIFY(QDir(installed.path()).mkpath(QStringLiteral("Qr")));
        QFile shipped(installed.filePath(QStringLiteral("Qr/frHtList.html")));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.write("<p>shipped</p>");
        shipped.close();
        // Found although asked for in lower case.
        QVERIFY(reportTemplateExists(QStringLiteral("frhtlist")));
        QCOMPARE(loadReportTemplate(QStringLiteral("frHtList")), QStringLiteral("<p>shipped</p>"));
        // Saving writes to the report directory, which is searched before the shipped one.
        QVERIFY(saveReportTemplate(QStringLiteral("frHtList"), QStringLiteral("<p>designed</p>")));
        QCOMPARE(reportTemplatePath(QStringLiteral("frHtList")), QDir(AppPaths::reportDir()).filePath(QStringLiteral("frHtList.html")));
        QCOMPARE(loadReportTemplate(QStringLiteral("frHtList")), QStringLiteral("<p>designed</p>"));
        // The shipped file still holds its original text.
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(shipped.readAll(), QByteArray("<p>shipped</p>"));
        AppPaths::setShippedDirs({});
    }

    void designerInsertsTagsAndSavesTheTemplate()
    {
        TestSession s(QStringLiteral("sqlite"));
        addContract(s.db(), 1, "HT-001", "甲合同", 1);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract"));
        DBGridEh grid;
        grid.setColumns({GridColumn(QStringLiteral("F_code"), QStringLiteral("合同编号"))});
        grid.setRecords(&rs);

        QStringList listed;
        QString preview;
        // Acts as the user in the designer: lists the field tree, inserts a section and a field by
        // double-click, previews, saves, then edits again and declines to save on closing.
        DialogScript design([&](QDialog* d) {
            auto* ds = qobject_cast<TfrmReportDesign*>(d);
            if (!ds) return int(QDialog::Accepted);
            QTreeWidget* tree = ds->tvFields;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* top = tree->topLevelItem(i);
                listed << top->text(0);
                for (int c = 0; c < top->childCount(); ++c) listed << top->child(c)->text(0);
            }
            // Double-clicking a source inserts its section's opening and closing tags.
            ds->tvFieldsDblClick(tree->findItems(QStringLiteral("frxDM"), Qt::MatchExactly).value(0));   // its section
            ds->memoSource->moveCursor(QTextCursor::Start);
            // Moving to the second line puts the cursor inside the new section, so the field lands
            // between its tags.
            ds->memoSource->moveCursor(QTextCursor::Down);
            // A field that has a grid column is listed with that column's title in full-width
            // parentheses.
            QTreeWidgetItem* code = tree->findItems(QStringLiteral("F_code（合同编号）"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
            ds->tvFieldsDblClick(code);
            ds->refreshPreview();
            preview = ds->PreviewView->toPlainText();
            ds->btnSaveClick();
            ds->memoSource->appendPlainText(QStringLiteral("<p>不保存</p>"));
            // Queues 2 as the answer to the save prompt that closing with changes raises; the
            // saved file below shows that the appended line was not written.
            s.messages.answer(2);   // closing with changes: do not save them
            ds->btnCloseClick();
            return ds->result();
        });
        DesignReport(QStringLiteral("frNewReport"), &rs, &grid);
        QVERIFY(listed.contains(QStringLiteral("自定义变量")));
        QVERIFY(listed.contains(QStringLiteral("sCurKHname")));
        QVERIFY(listed.contains(QStringLiteral("memoDate")));
        QVERIFY(listed.contains(QStringLiteral("frxDM")));
        QVERIFY(listed.contains(QStringLiteral("F_name")));
        QCOMPARE(preview.trimmed(), QStringLiteral("HT-001"));
        // Loaded by its lower-case name; each inserted tag sits on its own line.
        QCOMPARE(loadReportTemplate(QStringLiteral("frnewreport")), QStringLiteral("{{#frxDM}}\n{{F_code}}\n{{/frxDM}}"));
        // The save prompt is the only message raised during the whole session.
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("报表模板已修改，是否保存？")});

        // A template saved again under another spelling replaces the one file.
        QVERIFY(saveReportTemplate(QStringLiteral("FRNEWREPORT"), QStringLiteral("x")));
        // The file keeps the spelling it was first saved under.
        QCOMPARE(QDir(AppPaths::reportDir()).entryList(QDir::Files), QStringList{QStringLiteral("frNewReport.html")});
    }

    void reportManagerActsOnTheSelectedEntry()
    {
        TestSession s(QStringLiteral("sqlite"));
        writeTemplate(QStringLiteral("frHtZhiXing.html"), QStringLiteral("<p>{{sCurKHname}}执行</p>"));
        bool hasContract = false;
        QStringList bound;
        // The host's first callback says whether the list has a current contract, and the second
        // builds the binding for a template name; both are recorded here.
        TFrmReportGl::Host host{[&] { return hasContract; }, [&](const QString& name) {
                                    bound << name;
                                    return ReportBinding();
                                }};
        TFrmReportGl dlg(host);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("报表管理器"));
        QStringList entries;
        for (int i = 0; i < dlg.ListBox1->count(); ++i) entries << dlg.ListBox1->item(i)->text();
        QCOMPARE(entries, (QStringList{"当前合同详单", "当前合同及往来款项", "当前合同及执行情况", "当前合同及变更情况",
                                       "当前合同列表", "合同样式一", "合同样式二", "合同样式三", "合同样式四"}));
        // List indices map to template names: 0 to frHtXianqing and 8 to frHTreport4.
        QCOMPARE(TFrmReportGl::TemplateOf(0), QStringLiteral("frHtXianqing"));
        QCOMPARE(TFrmReportGl::TemplateOf(8), QStringLiteral("frHTreport4"));
        QCOMPARE(dlg.Label1->text(), QStringLiteral("要设计或预览报表，请先在列表框中选中后再操作"));

        Shown shown;
        DialogScript record(recordInto(shown));
        // With no entry selected nothing happens. With an entry but no contract, neither preview
        // nor designer opens and no binding is built.
        dlg.btnPreviewClick();            // nothing selected
        dlg.ListBox1->setCurrentRow(2);
        dlg.btnPreviewClick();            // no contract in the list
        dlg.btnDesignClick();
        QVERIFY(shown.previews.isEmpty() && shown.designers.isEmpty() && bound.isEmpty());

        hasContract = true;
        SysCode = QStringLiteral("示范公司");
        dlg.btnPreviewClick();
        dlg.btnDesignClick();
        // Preview and design each ask the host for the binding of entry 2's template.
        QCOMPARE(bound, (QStringList{"frHtZhiXing", "frHtZhiXing"}));
        QCOMPARE(shown.previews.size(), 1);
        // An empty binding still fills sCurKHname from SysCode.
        QCOMPARE(plain(shown.previews.at(0)), QStringLiteral("示范公司执行"));
        QCOMPARE(shown.designers, QStringList{QStringLiteral("<p>{{sCurKHname}}执行</p>")});
        SysCode.clear();
    }

    void previewExportsPdfPages()
    {
        TestSession s(QStringLiteral("sqlite"));
        for (int i = 1; i <= 120; ++i)
            addContract(s.db(), i, QStringLiteral("HT-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("合同%1").arg(i), i);
        RecordSet rs(&s.db());
        rs.open(QStringLiteral("select * from Contract order by F_code"));
        // The meta tag asks for landscape pages, and the title, which contains an entity, names
        // the preview and the proposed PDF.
        writeTemplate(QStringLiteral("frList.html"),
                      QStringLiteral("<meta name=\"orientation\" content=\"landscape\"><title>收/付款 &amp; 合同</title>"
                                     "<table border=\"1\">{{#frxDM}}<tr>"
                                     "<td>{{F_code}}</td><td>{{F_name}}</td></tr>{{/frxDM}}</table>"));
        const QString pdf = QDir(s.home.path()).filePath(QStringLiteral("list.pdf"));
        bool exported = false;
        bool unwritable = true;
        bool landscape = false;
        bool chineseCommands = false;
        QStringList hiddenCommands;
        QString title;
        DialogScript exportPdf([&](QDialog* d) {
            auto* p = qobject_cast<TfrmReportPreview*>(d);
            title = p->windowTitle();
            // At its default size the output commands are on show, not behind the bar's arrow.
            p->show();
            // QVERIFY returns from the function it is in. Wrapping it in a lambda that returns
            // void keeps that return out of this lambda, which must return an int.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(p)); }();
            auto* bar = p->findChild<QToolBar*>();
            // Only the print, page-setup and PDF-export commands are checked; each must have a
            // visible button inside the toolbar, not one moved into the overflow.
            for (QAction* a : bar->actions()) {
                if (a->text() != QStringLiteral("打印") && a->text() != QStringLiteral("页面设置") &&
                    a != p->actExportPdf)
                    continue;
                QWidget* button = bar->widgetForAction(a);
                if (!button || !button->isVisible() || !bar->rect().contains(button->geometry())) hiddenCommands << a->text();
            }
            p->hide();
            // The preview's printer is expected to carry the orientation the template requested.
            landscape = p->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            QStringList commands;
            for (QAction* a : p->findChildren<QAction*>()) commands << a->text();
            // Command labels must be the Chinese ones, with no English label left.
            chineseCommands = commands.contains(QStringLiteral("下一页")) && commands.contains(QStringLiteral("页面设置")) &&
                              !commands.contains(QStringLiteral("Next page"));
            // ExportPdf reports success through its result and shows no message; only the click
            // below does, which is why one message is expected.
            exported = p->ExportPdf(pdf);
            // A folder that does not exist makes the export return false.
            unwritable = p->ExportPdf(QDir(s.home.path()).filePath(QStringLiteral("no/such/dir/x.pdf")));
            s.desk.fileAnswers.enqueue(QDir(s.home.path()).filePath(QStringLiteral("named")));
            p->actExportPdfClick();   // the name chosen gets its extension
            return int(QDialog::Accepted);
        });
        PreviewReport(QStringLiteral("frList"), &rs);
        QVERIFY(exported);
        QVERIFY(!unwritable);
        QVERIFY(landscape);   // the template asked for it
        QVERIFY(chineseCommands);
        QCOMPARE(hiddenCommands, QStringList());
        // Known by the report's title; the PDF proposed is named by the title and the day.
        QCOMPARE(title, QStringLiteral("打印预览 - 收/付款 & 合同"));
        QCOMPARE(QFileInfo(s.desk.proposed.value(0)).fileName(),
                 QStringLiteral("收_付款 & 合同 ") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts page objects by the text /Type /Page followed by a newline, carriage return or
        // space, so the /Type /Pages tree node is not counted.
        const int pages = int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) + int(bytes.count("/Type /Page "));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));   // 120 rows do not fit one page
        QVERIFY(QFile::exists(QDir(s.home.path()).filePath(QStringLiteral("named.pdf"))));
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.shown().at(0).first.startsWith(QStringLiteral("已导出PDF文件：")));
    }

    void tableRowsStayWholeOnTheirPage()
    {
        // Rows of one to four lines, as a list of contracts with long names gives; one
        // row (tall) may be taller than half a page.
        auto list = [](int tall) {
            QString html = QStringLiteral("<p>标题</p><table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead><tr>"
                                          "<th>序号</th><th>合同名称</th><th>金额</th></tr></thead>");
            for (int i = 1; i <= 150; ++i) {
                // Rows take 1, 4, 7 or 10 repetitions according to i * 7 mod 4 (row 1: 7 mod 4 =
                // 3, giving 10), and row tall takes 120; passing 0 makes no row tall.
                const int repeat = i == tall ? 120 : 1 + (i * 7) % 4 * 3;
                html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                            .arg(i)
                            .arg(QString(QStringLiteral("合同名称很长")).repeated(repeat))
                            .arg(i * 100);
            }
            return html + QStringLiteral("</table><p>结尾</p>");
        };
        // 3780 dots per metre is about 96 per inch, so the layout does not depend on the screen.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(3780);
        device.setDotsPerMeterY(3780);
        // A small page, so the 150 rows span many pages.
        const QSizeF page(300, 400);

        // Qt alone cuts rows whose first line still fits a page.
        QTextDocument plainLayout;
        plainLayout.documentLayout()->setPaintDevice(&device);
        plainLayout.setDefaultFont(reportFont());
        plainLayout.setDocumentMargin(0);
        plainLayout.setHtml(list(0));
        plainLayout.setPageSize(page);
        // Shows the problem occurs without paginateReport, so the check that follows is not
        // vacuous.
        QVERIFY(cutRows(plainLayout).size() > 3);

        const std::unique_ptr<QTextDocument> doc = paginateReport(list(0), page, &device);
        QCOMPARE(cutRows(*doc), QList<int>());
        // Paginating may move rows but must keep the same text.
        QCOMPARE(doc->toPlainText(), plainLayout.toPlainText());   // nothing lost or added
        // Keeping rows whole may add pages, but at most half as many again: 20 plain pages would
        // allow 30.
        QVERIFY(doc->pageCount() <= plainLayout.pageCount() * 3 / 2);

        // The last row (a total) never begins a page alone, wherever the page ends.
        for (int rows : {40, 41, 42, 43, 44, 45}) {
            QString html = list(0);
            // Cuts the list before data row rows + 1 and closes the table, dropping the closing
            // paragraph, so the table holds exactly that many data rows below the header.
            html.truncate(html.indexOf(QStringLiteral("<tr><td>%1</td>").arg(rows + 1)));
            const std::unique_ptr<QTextDocument> shorter = paginateReport(html + QStringLiteral("</table>"), page, &device);
            const QList<QPair<int, int>> pages = rowPages(*shorter);
            QVERIFY(cutRows(*shorter).isEmpty());
            // The last row begins on the page where the row before it ends.
            QCOMPARE(pages.last().first, pages.at(pages.size() - 2).second);
        }

        // A heading right above a table never ends a page while the table begins the next.
        int orphansWithoutKeeping = 0;
        // Varying the amount of filler moves the heading across page ends, so some lengths put it
        // last on a page.
        for (int filler = 10; filler <= 30; ++filler) {
            const QString html = QStringLiteral("<p>正文</p>").repeated(filler) +
                                 QStringLiteral("<p>合同附件</p><table border=\"1\"><thead><tr><th>文件名</th></tr></thead>"
                                                "<tr><td>说明书</td></tr></table>");
            auto headingAndTablePages = [&](QTextDocument& d) {
                // Returns the page of the heading's top and the page where the table's first row
                // begins.
                QTextBlock heading = d.begin();
                while (heading.text() != QStringLiteral("合同附件")) heading = heading.next();
                const double h = d.pageSize().height();
                return qMakePair(int(std::floor(d.documentLayout()->blockBoundingRect(heading).top() / h)),
                                 rowPages(d).first().first);
            };
            QTextDocument unkept;
            unkept.documentLayout()->setPaintDevice(&device);
            unkept.setDefaultFont(reportFont());
            unkept.setDocumentMargin(0);
            unkept.setHtml(html);
            unkept.setPageSize(page);
            const auto before = headingAndTablePages(unkept);
            if (before.first != before.second) ++orphansWithoutKeeping;
            const std::unique_ptr<QTextDocument> kept = paginateReport(html, page, &device);
            const auto after = headingAndTablePages(*kept);
            QCOMPARE(after.first, after.second);
        }
        // At least one filler length orphans the heading without paginateReport, so the kept case
        // was really exercised.
        QVERIFY(orphansWithoutKeeping > 0);

        // A row taller than half a page is cut where it must be; the others stay whole.
        const std::unique_ptr<QTextDocument> withTall = paginateReport(list(75), page, &device);
        // Table row 75 is data row 75, because the header is row 0.
        QCOMPARE(cutRows(*withTall), QList<int>{75});
    }

    void shippedTemplatesRenderTheDemoData_data() { addEngineRows(); }
    void shippedTemplatesRenderTheDemoData()
    {
        QFETCH(QString, engine);
        TestSession s(engine);
        DemoData::Options options;
        options.contracts = 24;
        // Installs 24 demo contracts.
        DemoData::install(s.db(), options);
        // Fills tempSKrec from Contract, since the total templates read from it.
        s.db().execute(QStringLiteral(
            "insert into tempSKrec (F_HTcode,F_HTname,F_EmpName,F_dept,F_client1,F_client2,F_totalPrice,F_priceUnit,"
            "F_SKprice,F_wSKprice,F_KPprice,F_wKPprice,F_flag,F_OperFlag) select F_code, F_name, F_empName, F_dept, "
            "F_client1, F_client2, F_totalPrice, F_priceUnit, 0, F_totalPrice, 0, F_totalPrice, 0, F_SFflag from Contract"));
        // Picks the highest contract that has receipts, so its detail sources are not empty.
        const int contract = s.db().scalar(QStringLiteral("select max(F_cltID) from t_SKrec")).toInt();
        // A contract without currency or department prints no empty brackets after them.
        s.db().execute(SqlBuilder(QStringLiteral("update Contract set F_priceUnit = ?, F_dept = ? where F_cltID = ?"),
                                  QString(), QString(), contract));
        SysCode = QStringLiteral("示范公司");
        TotalFormat = QStringLiteral(",0.00");

        // The template files in the source tree, which the program's loader must return unchanged.
        const QDir shippedDir(QStringLiteral(LUMORA_SOURCE_DIR "/data/Qr"));
        QSet<QString> expected;
        for (const Shipped& t : shippedTemplates()) {
            const QString name = QLatin1String(t.name);
            // Names are compared in lower case with the files found at the end.
            expected.insert(name.toLower() + QStringLiteral(".html"));
            QFile f(shippedDir.filePath(name + QStringLiteral(".html")));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
            // A fresh program directory has no Qr/: the program finds the template where it
            // is installed (beside the test programs, as beside the executable).
            const QString text = loadReportTemplate(name);
            QCOMPARE(text, QString::fromUtf8(f.readAll()));

            // Owns the record sets. The binding keeps raw pointers to them, so they must live
            // until rendering is done.
            std::vector<std::unique_ptr<RecordSet>> queries;
            ReportBinding b;
            for (const auto& src : t.sources) {
                auto rs = std::make_unique<RecordSet>(&s.db());
                rs->open(src.second.contains(QLatin1Char('?')) ? SqlBuilder(src.second, contract) : SqlBuilder(src.second));
                // frxMain must stand on the chosen contract so that the _current sections print
                // it.
                if (src.first == QLatin1String("frxMain")) QVERIFY(rs->locate(QStringLiteral("F_cltID"), contract));
                b.addSource(src.first, rs.get());
                queries.push_back(std::move(rs));
            }
            b.variables = t.variables;
            b.variables.insert(QStringLiteral("sCurKHname"), SysCode);
            b.variables.insert(QStringLiteral("printDate"), QStringLiteral("2025年01月01日"));
            // memoDate is set to empty for templates that give it no value.
            if (!b.variables.contains(QStringLiteral("memoDate"))) b.variables.insert(QStringLiteral("memoDate"), QString());

            // Every tag must resolve against this binding before rendering is tried.
            const QStringList problems = templateProblems(text, b);
            QVERIFY2(problems.isEmpty(), qPrintable(name + QStringLiteral(": ") + problems.join(QStringLiteral(", "))));
            const ReportOutput out = renderReport(text, b);
            QVERIFY2(out.ok(), qPrintable(name + QStringLiteral(": ") + out.error));
            // No tag may be left unrendered.
            QVERIFY2(!out.html.contains(QStringLiteral("{{")), qPrintable(name));
            QVERIFY2(plain(out.html).contains(QStringLiteral("示范公司")), qPrintable(name));
            // A blank currency and department must leave no empty brackets, whether full-width or
            // ASCII.
            QVERIFY2(!plain(out.html).contains(QStringLiteral("（）")) && !plain(out.html).contains(QStringLiteral("()")),
                     qPrintable(name));
        }
        QSet<QString> files;
        for (const QString& f : shippedDir.entryList({QStringLiteral("*.html")}, QDir::Files)) files.insert(f.toLower());
        // Every shipped file has an entry and every entry has a file, compared without regard to
        // case.
        QCOMPARE(files, expected);
        SysCode.clear();
        TotalFormat.clear();
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
