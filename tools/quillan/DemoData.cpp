/*
 * Fills a database with made-up but plausible clients and contracts, together with each contract's
 * receipt, execution, change, reminder and attachment rows. install builds a Generator whose run
 * first reads the code lists and category trees already in the database, throwing if any is empty.
 * It then collects the keys and codes already in use, prepares one insert statement per table, and
 * writes all clients before any contract, committing whenever kRowsPerTransaction rows are
 * pending. Every random value comes from one seeded mt19937, drawn in a fixed order. The same
 * seed, options, day of today and existing data therefore give the same rows. Each contract's
 * records are written straight after it, from the ContractInfo built for it.
 */
#include "tools/quillan/DemoData.h"

#include "platform/db/DateText.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace DemoData {
namespace {

// Rows per transaction: large enough that SQLite is not held up by syncs, small enough
// that a networked server never sees one huge transaction.
constexpr int kRowsPerTransaction = 5000;

// Splits on single spaces and drops empty parts, so doubled spaces in the lists add no empty
// words.
QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Draws straight from mt19937: the standard distributions are free to differ between
// standard libraries, and the data must not.
class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}
    // Scales one 32-bit draw into 0..n-1 by multiplying and keeping the high 32 bits, with no
    // modulo. For example, a draw of 2^31 with n = 10 gives (2^31 * 10) >> 32 = 5. For n <= 1 it
    // returns 0 without advancing the engine, which changes how many draws later values see.
    int below(int n) { return n <= 1 ? 0 : int((quint64(engine_()) * quint64(n)) >> 32); }
    // Both ends are included: between(1, 3) calls below(3) and returns 1, 2 or 3.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Always below 1, because the largest draw, 2^32 - 1, divided by 2^32 is just under 1.
    double unit() { return engine_() / 4294967296.0; }
    bool chance(double p) { return unit() < p; }
    // The list must not be empty. A one-entry list returns its entry without drawing, because
    // below(1) does not draw.
    const QString& pick(const QStringList& list) { return list.at(below(int(list.size()))); }
    // Evenly spread on a log scale, as contract amounts are.
    double logBetween(double low, double high) { return low * std::exp(unit() * std::log(high / low)); }
    // Each character takes its own draw, so the result has exactly count characters and may start
    // with zeros.
    QString digits(int count)
    {
        QString out(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i) out[i] = QLatin1Char(char('0' + below(10)));
        return out;
    }

private:
    std::mt19937 engine_;
};

// Rounds to cents: 2.499 becomes 249.9, then 250, then 2.5.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// QDate::toString parses its format on every call; a million rows notice that.
QString dateText(const QDate& d)
{
    // An unset date is written as DateText::kUnsetDate rather than as an empty string.
    if (!d.isValid()) return DateText::kUnsetDate;
    int y, m, day;
    d.getDate(&y, &m, &day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, day);
    // Takes 10 characters, the length of yyyy-mm-dd for a four-digit year.
    return QString::fromLatin1(buf, 10);
}

QString momentText(const QDate& d, int secondsOfDay)
{
    int y, m, day;
    d.getDate(&y, &m, &day);
    char buf[32];
    // The seconds of the day are split into hours, minutes and seconds: 30600 gives 08:30:00.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, day, secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
    return QString::fromLatin1(buf, 19);
}

// Joins parts in the order written: the operands of "+" may be evaluated in any order,
// and parts that draw random numbers must draw them in a fixed one.
QString cat(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) out += p;
    return out;
}

// Returns the part after the last backslash. A path without a backslash is returned whole.
QString leafName(const QString& path) { return path.section(QLatin1Char('\\'), -1); }

struct City {
    QString name;
    QString areaCode;
    QString postPrefix;
    QString region;       // first digits of the administrative code, as in a tax number
    QStringList districts;
};

// Picks index into these lists, so reordering or editing a list changes the data that a given seed
// produces.
struct Vocabulary {
    std::vector<City> cities;
    QStringList firms = words("华信 宏达 中联 恒通 金桥 瑞丰 远航 鼎盛 东方 新世纪 天元 博雅 永安 海纳 嘉禾 明辉 润泽 "
                              "凯捷 众诚 启航 锦程 盛世 泰和 同创 万邦 信达 兴业 正阳 志远 华安 嘉诚 恒升 阳光 联合 "
                              "通达 恒信 德润 汇通 宏图 三和 光明 振华 百川 弘毅 九州 合力 安泰 祥瑞");
    QStringList industries = words("建设工程 机电设备 建材 科技 信息技术 物流 工程监理 环保科技 电气 贸易 装饰工程 "
                                   "软件 咨询服务 能源 机械制造 医疗器械 印务 物业管理 钢结构 智能系统 暖通设备 "
                                   "电梯工程 市政工程 建筑设计");
    QStringList surnames = words("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 "
                                 "邓 曹 彭 曾 肖 田 董 潘 袁 蔡 蒋 余");
    QStringList givenNames = words("伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀英 霞 平 刚 桂英 建华 文 华 "
                                   "金凤 志强 海燕 晓东 国庆 建国 丹 鹏 宇 浩 婷 雪 斌 俊 红梅 云 峰 琳 颖 立新 春生");
    QStringList roads = words("人民路 中山路 解放路 建设路 长江路 黄河路 和平路 新华路 友谊路 科技路 学府路 滨江大道 "
                              "世纪大道 文化路 工业园路 迎宾大道 光华路 创业路 东风路 青年路");
    QStringList banks = words("中国工商银行 中国建设银行 中国农业银行 中国银行 交通银行 招商银行 兴业银行 浦发银行");
    QStringList branches = words("高新 城东 城西 开发区 中山路 人民路 科技园 新区");
    QStringList clientNotes = words("长期合作单位 信用良好 需预付款 重点单位 新开发单位 年度框架协议单位");
    QStringList places = words("滨江 城南 东湖 西湖 金融港 高新区 临港 开发区 北城 南湖 新城 江北 光谷 前海 世纪 翠苑 "
                               "锦绣 星河 紫荆 明珠");
    QStringList facilities = words("大厦 花园 广场 产业园 人民医院门诊楼 实验学校教学楼 污水处理厂 物流中心 会展中心 "
                                   "办公楼 住宅小区 商业综合体 科创中心 体育馆 图书馆 数据中心 厂房 酒店");
    QStringList phases = words("一期 二期 三期 A区 B区");
    QStringList works = words("土建 装饰装修 机电安装 幕墙 园林绿化 道路 消防 弱电智能化 钢结构 给排水 桩基");
    QStringList equipment = words("空调设备 电梯 变配电设备 消防设备 给排水设备 安防监控设备 服务器及网络设备 办公家具 "
                                  "柴油发电机组 锅炉设备 实验室仪器 厨房设备");
    QStringList materials = words("钢材 商品混凝土 水泥 电线电缆 管材 防水材料 装饰石材 铝合金门窗 涂料 保温材料 木材 "
                                  "五金配件");
    QStringList services = words("物业管理 设计 造价咨询 技术咨询 软件开发 设备维保 运输 保洁 安保 广告发布 法律顾问 "
                                 "培训");
    // Execution notes in the order the work usually goes.
    QStringList siteWork = words("材料进场检验 完成基础施工 完成隐蔽工程验收 召开工地例会 主体结构完成 处理设计变更 "
                                 "完成阶段验收 完成竣工资料整理");
    QStringList deliveryWork = words("首批货物到场 完成到货验收 补发缺件 货物全部送达 设备安装完成 完成调试 "
                                     "完成操作培训");
    QStringList serviceWork = words("召开服务例会 提交月度服务报告 完成季度巡检 提交阶段成果 完成满意度回访");
    QStringList contractNotes = words("原件已归档 对方已盖章 需补充技术协议 附件另存 待对方回寄");
    QStringList attachmentNames = words("合同要点 会议纪要 验收说明 补充条款 技术要求");
};

Vocabulary makeVocabulary()
{
    Vocabulary v;
    struct Row { const char* name; const char* area; const char* post; const char* region; const char* districts; };
    // Each row holds a city name, area code, postcode prefix, region digits and four districts.
    // The digit columns are read as Latin-1 and the names as UTF-8.
    static const Row rows[] = {
        {"上海", "021", "200", "310", "浦东新区 徐汇区 闵行区 静安区"},
        {"北京", "010", "100", "110", "朝阳区 海淀区 丰台区 西城区"},
        {"广州", "020", "510", "440", "天河区 越秀区 番禺区 白云区"},
        {"深圳", "0755", "518", "440", "南山区 福田区 宝安区 龙岗区"},
        {"杭州", "0571", "310", "330", "西湖区 滨江区 拱墅区 余杭区"},
        {"南京", "025", "210", "320", "鼓楼区 玄武区 江宁区 建邺区"},
        {"苏州", "0512", "215", "320", "姑苏区 吴中区 相城区 虎丘区"},
        {"武汉", "027", "430", "420", "江汉区 武昌区 洪山区 汉阳区"},
        {"成都", "028", "610", "510", "武侯区 锦江区 青羊区 成华区"},
        {"重庆", "023", "400", "500", "渝中区 江北区 南岸区 沙坪坝区"},
        {"天津", "022", "300", "120", "和平区 河西区 南开区 滨海新区"},
        {"西安", "029", "710", "610", "雁塔区 碑林区 未央区 长安区"},
        {"长沙", "0731", "410", "430", "岳麓区 芙蓉区 天心区 雨花区"},
        {"青岛", "0532", "266", "370", "市南区 市北区 崂山区 黄岛区"},
        {"宁波", "0574", "315", "330", "鄞州区 海曙区 江北区 北仑区"},
        {"厦门", "0592", "361", "350", "思明区 湖里区 集美区 海沧区"},
        {"合肥", "0551", "230", "340", "蜀山区 包河区 庐阳区 瑶海区"},
        {"济南", "0531", "250", "370", "历下区 市中区 槐荫区 天桥区"},
        {"郑州", "0371", "450", "410", "金水区 二七区 中原区 管城回族区"},
        {"沈阳", "024", "110", "210", "和平区 沈河区 皇姑区 铁西区"},
        {"大连", "0411", "116", "210", "中山区 西岗区 沙河口区 甘井子区"},
        {"福州", "0591", "350", "350", "鼓楼区 台江区 仓山区 晋安区"},
        {"昆明", "0871", "650", "530", "五华区 盘龙区 官渡区 西山区"},
        {"无锡", "0510", "214", "320", "梁溪区 滨湖区 新吴区 锡山区"},
    };
    for (const Row& r : rows)
        v.cities.push_back({QString::fromUtf8(r.name), QString::fromLatin1(r.area), QString::fromLatin1(r.post),
                            QString::fromLatin1(r.region), words(r.districts)});
    return v;
}

const Vocabulary& vocabulary()
{
    // A function-local static, built on first use and then shared by every generator.
    static const Vocabulary v = makeVocabulary();
    return v;
}

// What a contract category is about, read from the words of its path: the names of
// the amounts, durations and texts follow from it.
enum class Kind { Construction, Supervision, Equipment, Material, Purchase, Service, Other };

Kind kindOf(const QString& path)
{
    static const struct { const char* word; Kind kind; } table[] = {
        {"监理", Kind::Supervision}, {"施工", Kind::Construction}, {"设备", Kind::Equipment},
        {"材料", Kind::Material},    {"采购", Kind::Purchase},     {"服务", Kind::Service},
        {"工程", Kind::Construction},
    };
    // The first entry whose word occurs anywhere in the path wins, so table order matters. A path
    // containing both 监理 and 工程 is Supervision, and one containing both 施工 and 工程 is Construction.
    for (const auto& entry : table)
        if (path.contains(QString::fromUtf8(entry.word))) return entry.kind;
    return Kind::Other;
}

struct KindTraits {
    double minPrice, maxPrice;   // yuan
    int minMonths, maxMonths;
    double receivable;           // share of contracts under which the organisation is paid
};

KindTraits traitsOf(Kind kind)
{
    switch (kind) {
    case Kind::Construction: return {300000, 20000000, 6, 24, 0.8};
    case Kind::Supervision: return {80000, 1500000, 8, 30, 0.8};
    case Kind::Equipment: return {50000, 5000000, 1, 6, 0.3};
    case Kind::Material: return {20000, 3000000, 1, 4, 0.3};
    case Kind::Purchase: return {20000, 3000000, 1, 6, 0.3};
    case Kind::Service: return {10000, 800000, 6, 36, 0.8};
    case Kind::Other: return {10000, 1000000, 3, 12, 0.6};
    }
    // Reached only for a value that is none of the listed enumerators, and gives the same traits
    // as Other.
    return {10000, 1000000, 3, 12, 0.6};
}

// Rough yuan per unit, so that a dollar contract is not seven times too large.
double yuanPerUnit(const QString& unit)
{
    static const QHash<QString, double> rates = {
        {QStringLiteral("美元"), 7.1}, {QStringLiteral("欧元"), 7.8}, {QStringLiteral("港币"), 0.91},
        {QStringLiteral("日元"), 0.048}, {QStringLiteral("英镑"), 9.0},
    };
    // A unit missing from the table counts as yuan, with a rate of 1.0.
    return rates.value(unit, 1.0);
}

// One insert statement, prepared once and run for every row.
class Inserter {
public:
    // Builds "insert into T (a,b,...) values (?,?,...)" with one placeholder per column. The
    // dialect may adapt it before it is prepared, and a failed prepare throws DbError carrying the
    // SQL. pending is the generator's row counter, which every statement shares.
    Inserter(Database& db, const QString& table, const QStringList& columns, int& pending)
        : query_(db.qt()), columns_(int(columns.size())), pending_(pending)
    {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        sql_ = QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        query_.setForwardOnly(true);
        if (!query_.prepare(db.dialect().adapt(sql_))) throw DbError(query_.lastError().text(), sql_);
    }

    void run(std::initializer_list<QVariant> values)
    {
        // A value list whose length differs from the column list throws before anything is bound.
        // Values are bound by position, in column order.
        if (int(values.size()) != columns_)
            throw DbError(QStringLiteral("演示数据：%1 个值对应 %2 个字段").arg(values.size()).arg(columns_), sql_);
        int i = 0;
        for (const QVariant& v : values) query_.bindValue(i++, v);
        if (!query_.exec()) throw DbError(query_.lastError().text(), sql_);
        // Each row counts into the shared counter that run compares with kRowsPerTransaction.
        ++pending_;
    }

    // Releases the engine's statement state before a commit; the preparation stays.
    void finish() { query_.finish(); }

private:
    QSqlQuery query_;
    QString sql_;
    int columns_;
    int& pending_;
};

struct ClientInfo {
    QString name;
    QString linkMan;
    QString phone;
    QString handPhone;
};

// One contract's drawn values, handed to each record writer. client points into
// Generator::clients_, which only grows while clients are added, all before the first contract, so
// the pointer stays valid.
struct ContractInfo {
    int cltId = 0;
    QString code;
    QString name;
    Kind kind = Kind::Other;
    int months = 12;
    QDate signedOn;
    QDate begin;      // invalid when not set
    QDate end;        // invalid when not set
    double total = 0;
    QString unit;
    bool receivable = true;
    bool endsSoon = false;
    bool finished = false;
    QString status;
    QString emp;
    const ClientInfo* client = nullptr;
};

class Generator {
public:
    // today_ comes from the options when valid, else from the system date. options_ is held by
    // reference, so the options must outlive the generator, as they do in install.
    Generator(Database& db, const Options& options)
        : db_(db), options_(options), today_(options.today.isValid() ? options.today : QDate::currentDate()),
          v_(vocabulary()), random_(options.seed)
    {
    }

    Summary run(const std::function<void(int, int)>& progress);

private:
    QStringList codeList(const QString& type);
    QStringList treePaths(const QString& flag, int maxLevel);
    void loadExisting();
    void prepare();

    void addClient(int index);
    QString clientName(const City& city, int index);
    QString personName();
    QString mobile();
    QString localNumber(const City& city);

    void addContract(int index, const QDate& signedOn, bool endsSoon);
    QString contractName(Kind kind, const QString& type, int year);
    QString project();
    QString contractCode(const QDate& signedOn);
    QString contractMemo(const ContractInfo& c);
    void addReceipts(const ContractInfo& c);
    void addExecution(const ContractInfo& c);
    void addChange(const ContractInfo& c);
    void addReminder(const ContractInfo& c);
    void addAttachment(const ContractInfo& c);

    // When wanted is in the list, no number is drawn. The count of draws, and so every later
    // value, therefore depends on the code lists in the database.
    QString prefer(const QStringList& list, const QString& wanted)
    {
        return list.contains(wanted) ? wanted : random_.pick(list);
    }
    QDate clampToToday(const QDate& d) const { return d > today_ ? today_ : d; }
    // The time of day runs from 08:30:00 to 18:00:00 inclusive, that is 30600 to 64800 seconds.
    QString moment(const QDate& d) { return momentText(d, random_.between(8 * 3600 + 1800, 18 * 3600)); }

    void beginChunk();
    void commitChunk();
    void abandonChunk();

    Database& db_;
    const Options& options_;
    const QDate today_;
    // Set by the first contract that ends soon, so only that one gets today as its end date.
    bool endingToday_ = false;
    const Vocabulary& v_;
    Random random_;

    QStringList statuses_, units_, depts_, awokeTimes_, captions_, emps_;
    QStringList clientTypes_, contractTypes_;
    const QString admin_ = QStringLiteral("admin");
    const QString empty_ = QStringLiteral("");   // written as empty text, not as null

    // The F_cltID of the first new contract. Contract i gets firstCltId_ + i.
    int firstCltId_ = 1;
    int nextClientCode_ = 1;
    QSet<QString> clientCodes_, clientNames_, contractCodes_;
    // The last serial used in contract codes, per signing day keyed by Julian day. daySerials_ is
    // per day; voucherSerials_ is per month, keyed yyyymm.
    QHash<qint64, int> daySerials_;
    QHash<int, int> voucherSerials_;

    std::vector<ClientInfo> clients_;
    // Indexes into clients_ of the clients that may be the other side of receivable and of payable
    // contracts.
    std::vector<int> receivableClients_, payableClients_;

    // Rows inserted since the last beginChunk. open_ tells abandonChunk whether a transaction is
    // open to roll back.
    int pending_ = 0;
    bool open_ = false;
    // Owns the inserters that the raw pointers below point into. The four record pointers stay
    // null when otherRecords is off.
    std::vector<std::unique_ptr<Inserter>> statements_;
    Inserter* clientRow_ = nullptr;
    Inserter* contractRow_ = nullptr;
    Inserter* receiptRow_ = nullptr;
    Inserter* executionRow_ = nullptr;
    Inserter* changeRow_ = nullptr;
    Inserter* reminderRow_ = nullptr;
    Inserter* attachmentRow_ = nullptr;

    Summary summary_;
};

// Entries are trimmed and blank ones skipped. Ordering by F_ID keeps the list, and so every pick
// from it, the same from run to run.
QStringList Generator::codeList(const QString& type)
{
    QStringList out;
    QSqlQuery q =
        db_.exec(SqlBuilder(QStringLiteral("select F_name from t_code where F_type = ? order by F_ID"), type));
    while (q.next()) {
        const QString name = q.value(0).toString().trimmed();
        if (!name.isEmpty()) out << name;
    }
    if (out.isEmpty()) throw DbError(QStringLiteral("代码表 %1 为空，无法生成演示数据").arg(type));
    return out;
}

// Keeps only codes of at most 3 * maxLevel characters: with maxLevel 2, a 6-character code is kept
// and a 9-character one is not. Rows with an empty path are skipped.
QStringList Generator::treePaths(const QString& flag, int maxLevel)
{
    QStringList out;
    QSqlQuery q = db_.exec(SqlBuilder(
        QStringLiteral("select F_code, F_likecode from t_treecode where F_flag = ? order by F_code"), flag));
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        const QString path = q.value(1).toString().trimmed();
        if (!path.isEmpty() && code.size() <= 3 * maxLevel) out << path;
    }
    if (out.isEmpty()) throw DbError(QStringLiteral("分类 %1 为空，无法生成演示数据").arg(flag));
    return out;
}

// A database may already hold contracts and clients: new keys and codes go after them.
void Generator::loadExisting()
{
    // New contract keys start after the largest existing one. An empty table gives coalesce 0, so
    // the first key is 1.
    firstCltId_ = db_.scalar(QStringLiteral("select coalesce(max(F_cltID), 0) from Contract")).toInt() + 1;
    QSqlQuery clients = db_.exec(QStringLiteral("select F_Code, F_Name from Client"));
    while (clients.next()) {
        clientCodes_.insert(clients.value(0).toString());
        clientNames_.insert(clients.value(1).toString());
    }
    // Only codes starting with "HT-" are loaded, the prefix that contractCode writes, so new codes
    // are checked for clashes against those.
    QSqlQuery codes = db_.exec(SqlBuilder(QStringLiteral("select F_code from Contract where F_code like ?"),
                                          QStringLiteral("HT-%")));
    while (codes.next()) contractCodes_.insert(codes.value(0).toString());
}

void Generator::prepare()
{
    auto make = [this](const char* table, const char* columns) {
        statements_.push_back(std::make_unique<Inserter>(db_, QString::fromLatin1(table),
                                                         words(columns), pending_));
        return statements_.back().get();
    };
    clientRow_ = make("Client", "F_Code F_Name F_Type F_LinkMan F_Phone F_handPhone F_fax F_Address F_Postcode "
                                "F_Mem F_useFlag F_bank F_account F_ratecode F_EmpName");
    contractRow_ = make("Contract", "F_cltID F_code F_name F_type F_empName F_date F_totalPrice F_priceUnit "
                                    "F_beginDate F_endDate F_status F_memo1 F_memo2 F_GDflag F_GDpath F_editDate "
                                    "F_OperName F_client1 F_client2 F_FZR1 F_FZR2 F_SFflag F_dept F_SHemp");
    receiptRow_ = make("t_SKrec", "F_cltID F_date F_OldCode F_YSprice F_YSdate F_SKprice F_SKdate F_KPprice "
                                  "F_memo1 F_operName");
    // Without otherRecords the four record statements are never prepared. addContract tests the
    // same option before calling their writers.
    if (!options_.otherRecords) return;
    executionRow_ = make("t_ZXrec", "F_cltID F_date F_ZXdate F_ZXmem F_GZL F_JD F_YWemp F_empName F_editDate F_Memo1");
    changeRow_ = make("t_BGrec", "F_cltID F_HTcode F_HTname F_BGitem F_BGbegin F_BGend F_BGreason F_STemp F_STdate "
                                 "F_PZemp F_PZdate F_BGdate F_operName F_editDate F_memo1");
    reminderRow_ = make("t_TXrec", "F_cltID F_awokeDate F_awokeTime F_caption F_memo1 F_editDate F_operName");
    attachmentRow_ = make("t_FJrec", "F_cltID F_fileName F_filePos F_fileExt F_fileOLE F_memo1 F_empName F_editDate");
}

void Generator::beginChunk()
{
    db_.begin();
    open_ = true;
    // Each chunk starts its count at zero, so a commit follows roughly every kRowsPerTransaction
    // rows.
    pending_ = 0;
}

void Generator::commitChunk()
{
    // Finishing every statement before the commit lets the engine release the statement state that
    // is still open.
    for (auto& s : statements_) s->finish();
    open_ = false;
    db_.commit();
}

void Generator::abandonChunk()
{
    // Does nothing when no transaction is open. open_ is cleared by commitChunk before its commit
    // runs.
    if (!open_) return;
    open_ = false;
    db_.rollback();
}

Summary Generator::run(const std::function<void(int, int)>& progress)
{
    // All code lists are read before anything is written, so an empty list throws with the
    // database unchanged.
    statuses_ = codeList(QStringLiteral("status"));
    units_ = codeList(QStringLiteral("priceunit"));
    depts_ = codeList(QStringLiteral("dept"));
    emps_ = codeList(QStringLiteral("empname"));
    clientTypes_ = treePaths(QStringLiteral("clttype"), 1);
    contractTypes_ = treePaths(QStringLiteral("type"), 2);
    if (options_.otherRecords) {
        awokeTimes_ = codeList(QStringLiteral("awoketime"));
        captions_ = codeList(QStringLiteral("txcaption"));
    }
    loadExisting();
    prepare();

    const int contractCount = std::max(0, options_.contracts);
    // A negative contract count becomes 0. There are at least 20 clients, otherwise one per five
    // contracts: 1000 contracts give 200 clients and 50 contracts give 20.
    const int clientCount = std::max(20, contractCount / 5);
    const int total = clientCount + contractCount;
    int done = 0;

    // Signing dates first, in order, so that keys and codes rise with the date as they
    // do in a register that was kept day by day.
    const int span = std::max(1, int(today_.addYears(-std::max(0, options_.yearsBack)).daysTo(today_)));
    std::vector<int> daysBack(contractCount);
    for (int& d : daysBack) d = random_.below(span);
    // Sorting the days back in descending order puts the oldest date first, so contract index, key
    // and daily code serial rise with the date.
    std::sort(daysBack.begin(), daysBack.end(), std::greater<int>());
    // A few contracts end within the next days, so that the reminder lists have work.
    std::vector<char> endsSoon(contractCount, 0);
    // About one contract in 60, at least 3, never more than there are contracts: 600 give 10, 100
    // give 3, 2 give 2. The loop draws again until that many distinct indexes are marked. This
    // ends because soonCount never exceeds contractCount, and with 0 contracts it does not run.
    const int soonCount = std::min(contractCount, std::max(3, contractCount / 60));
    for (int chosen = 0; chosen < soonCount;) {
        const int i = random_.below(contractCount);
        if (!endsSoon[i]) {
            endsSoon[i] = 1;
            ++chosen;
        }
    }

    // Anything thrown rolls back only the open chunk and is rethrown. Chunks committed before it
    // stay in the database.
    try {
        beginChunk();
        for (int i = 0; i < clientCount; ++i) {
            addClient(i);
            ++done;
            // Each client is one row, so client chunks are cut at exactly kRowsPerTransaction
            // rows. A contract with its records can take a chunk past that number before the
            // check.
            if (pending_ >= kRowsPerTransaction) {
                commitChunk();
                if (progress) progress(done, total);
                beginChunk();
            }
        }
        for (int i = 0; i < contractCount; ++i) {
            addContract(i, today_.addDays(-daysBack[i]), endsSoon[i] != 0);
            ++done;
            // Cut only between contracts: a contract never lands without its records.
            if (pending_ >= kRowsPerTransaction) {
                commitChunk();
                if (progress) progress(done, total);
                beginChunk();
            }
        }
        commitChunk();
    } catch (...) {
        abandonChunk();
        throw;
    }
    // The last call reports done equal to total.
    if (progress) progress(done, total);
    return summary_;
}

QString Generator::personName() { return cat({random_.pick(v_.surnames), random_.pick(v_.givenNames)}); }

QString Generator::mobile()
{
    // "13" appears three times, so it is drawn three times in five.
    static const char* const prefixes[] = {"13", "13", "13", "15", "18"};
    return cat({QString::fromLatin1(prefixes[random_.below(5)]), random_.digits(9)});
}

QString Generator::localNumber(const City& city)
{
    static const char firstDigits[] = {'5', '6', '6', '8'};
    return cat({city.areaCode, QStringLiteral("-"), QString(QLatin1Char(firstDigits[random_.below(4)])),
                random_.digits(7)});
}

// Tries up to eight random names not used yet. After that it uses the last try plus a branch in
// another drawn city. If that city is the same one or the branch name is taken, it appends the
// number index + 1 instead, so index 41 gives 第42分公司.
QString Generator::clientName(const City& city, int index)
{
    const QString suffix = QStringLiteral("有限公司");
    QString name;
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = cat({city.name, random_.pick(v_.firms), random_.pick(v_.industries), suffix});
        if (!clientNames_.contains(name)) return name;
    }
    // With tens of thousands of clients the plain names run out; branch offices are
    // clients of their own.
    const City& other = v_.cities.at(random_.below(int(v_.cities.size())));
    QString branch = name + other.name + QStringLiteral("分公司");
    if (other.name != city.name && !clientNames_.contains(branch)) return branch;
    return name + QStringLiteral("第%1分公司").arg(index + 1);
}

void Generator::addClient(int index)
{
    const City& city = v_.cities.at(random_.below(int(v_.cities.size())));
    ClientInfo c;
    c.name = clientName(city, index);
    clientNames_.insert(c.name);
    QString code;
    do {
        // Codes count up from nextClientCode_ and are padded to at least four digits (7 becomes
        // "0007", 12345 stays as it is). Codes already in Client are skipped.
        code = QString::number(nextClientCode_++).rightJustified(4, QLatin1Char('0'));
    } while (clientCodes_.contains(code));
    clientCodes_.insert(code);

    // Half customers, a third suppliers, the rest partners, as the shipped tree lists them.
    const double r = random_.unit();
    // r below 0.5 gives type 0, below 0.85 gives type 1, otherwise type 2. The index is capped at
    // the last entry when the tree has fewer than three.
    const int typeIndex = std::min(int(clientTypes_.size()) - 1, r < 0.5 ? 0 : r < 0.85 ? 1 : 2);
    c.linkMan = personName();
    c.phone = localNumber(city);
    c.handPhone = mobile();
    const QString fax = localNumber(city);
    const QString address = cat({city.name, QStringLiteral("市"), random_.pick(city.districts), random_.pick(v_.roads),
                                QString::number(random_.between(1, 999)), QStringLiteral("号")});
    const QString postcode = city.postPrefix + random_.digits(3);
    const QString memo = random_.chance(0.3) ? random_.pick(v_.clientNotes) : empty_;
    const int useFlag = random_.chance(0.05) ? 1 : 0;
    const QString bank = cat({random_.pick(v_.banks), city.name, random_.pick(v_.branches), QStringLiteral("支行")});
    const QString account = QLatin1Char('6') + random_.digits(18);
    static const QString taxChars = QStringLiteral("0123456789ABCDEFGHJKLMNPQRTUWXY");
    // The F_ratecode value is a fixed prefix, the city's region digits and three random digits,
    // followed by ten characters drawn from taxChars.
    QString taxCode = cat({QStringLiteral("91"), city.region, random_.digits(3)});
    for (int i = 0; i < 10; ++i) taxCode += taxChars.at(random_.below(int(taxChars.size())));
    // The values follow the column order given to make in prepare. run checks only their count, so
    // a value moved out of place would still be written.
    clientRow_->run({code, c.name, clientTypes_.at(typeIndex), c.linkMan, c.phone, c.handPhone, fax, address, postcode,
                     memo, useFlag, bank, account, taxCode, random_.pick(emps_)});
    ++summary_.clients;

    // Customers pay us, suppliers are paid; partners go either way.
    const int at = int(clients_.size());
    clients_.push_back(std::move(c));
    // With fewer than two client types, every client can take either side. Otherwise type 0 goes
    // only to receivable contracts, type 1 only to payable ones, and type 2 to both.
    if (clientTypes_.size() < 2 || typeIndex != 1) receivableClients_.push_back(at);
    if (clientTypes_.size() < 2 || typeIndex != 0) payableClients_.push_back(at);
}

QString Generator::project()
{
    QString p = cat({random_.pick(v_.places), random_.pick(v_.facilities)});
    if (random_.chance(0.4)) p += random_.pick(v_.phases);
    return p;
}

QString Generator::contractName(Kind kind, const QString& type, int year)
{
    switch (kind) {
    case Kind::Construction:
        return cat({project(), random_.pick(v_.works), QStringLiteral("工程施工合同")});
    case Kind::Supervision:
        if (random_.chance(0.5)) return project() + QStringLiteral("项目监理服务合同");
        return cat({project(), random_.pick(v_.works), QStringLiteral("工程监理合同")});
    case Kind::Equipment:
        return cat({project(), random_.pick(v_.equipment),
                    random_.chance(0.3) ? QStringLiteral("采购及安装合同") : QStringLiteral("采购合同")});
    case Kind::Material:
        return cat({project(), random_.pick(v_.materials),
                    random_.chance(0.5) ? QStringLiteral("采购合同") : QStringLiteral("供货合同")});
    case Kind::Purchase:
        return cat({project(), random_.pick(random_.chance(0.5) ? v_.equipment : v_.materials),
                    QStringLiteral("采购合同")});
    case Kind::Service:
        // In 35% of cases a service contract is named as a yearly one, using the signing year.
        if (random_.chance(0.35))
            return QStringLiteral("%1年度%2服务合同").arg(year).arg(random_.pick(v_.services));
        return cat({project(), random_.pick(v_.services), QStringLiteral("服务合同")});
    case Kind::Other:
        break;
    }
    // Other kinds are named after the last segment of the category path, with 合同 appended unless
    // it already ends that way.
    const QString leaf = leafName(type);
    return project() + leaf + (leaf.endsWith(QStringLiteral("合同")) ? QString() : QStringLiteral("合同"));
}

QString Generator::contractCode(const QDate& signedOn)
{
    // The reference into the hash keeps the incremented serial for later contracts of the same
    // day. A code is "HT-", the signing date without dashes, a dash and a serial padded to three
    // digits, skipping codes already present.
    int& serial = daySerials_[signedOn.toJulianDay()];
    const QString prefix = QStringLiteral("HT-") + dateText(signedOn).remove(QLatin1Char('-')) + QLatin1Char('-');
    QString code;
    do {
        code = prefix + QString::number(++serial).rightJustified(3, QLatin1Char('0'));
    } while (contractCodes_.contains(code));
    contractCodes_.insert(code);
    return code;
}

QString Generator::contractMemo(const ContractInfo& c)
{
    // The guarantee is drawn on every call, even for kinds that do not use it, so each memo takes
    // the same number of draws.
    const int guarantee = random_.between(1, 3);
    switch (c.kind) {
    case Kind::Construction:
        return QStringLiteral("包工包料，工期%1个月，质保期%2年。").arg(c.months).arg(guarantee);
    case Kind::Supervision:
        return QStringLiteral("施工阶段全过程监理，监理期%1个月。").arg(c.months);
    case Kind::Equipment:
        return QStringLiteral("含供货、安装及调试，质保期%1年，验收合格后付款。").arg(guarantee);
    case Kind::Material:
    case Kind::Purchase:
        return QStringLiteral("分批供货，按实际送货数量结算。");
    case Kind::Service:
        return QStringLiteral("服务期%1个月，按季度结算。").arg(c.months);
    case Kind::Other:
        break;
    }
    return QStringLiteral("按合同约定分期结算。");
}

void Generator::addContract(int index, const QDate& signedOn, bool endsSoon)
{
    ContractInfo c;
    c.cltId = firstCltId_ + index;
    c.signedOn = signedOn;
    c.endsSoon = endsSoon;
    const QString type = random_.pick(contractTypes_);
    c.kind = kindOf(type);
    const KindTraits traits = traitsOf(c.kind);
    c.receivable = random_.chance(traits.receivable);
    const std::vector<int>& pool = c.receivable ? receivableClients_ : payableClients_;
    // When no client can take the wanted side, any client is used. clients_ is never empty here,
    // because there are at least 20 clients.
    c.client = pool.empty() ? &clients_.at(random_.below(int(clients_.size())))
                            : &clients_.at(pool.at(random_.below(int(pool.size()))));
    c.name = contractName(c.kind, type, signedOn.year());
    c.emp = random_.pick(emps_);

    const QString rmb = QStringLiteral("人民币");
    // When the unit list holds 人民币, it is chosen 93% of the time. Without it, the && skips the
    // chance draw and a random unit is taken.
    c.unit = units_.contains(rmb) && random_.chance(0.93) ? rmb : random_.pick(units_);
    // The yuan amount is turned into the contract's unit: 710000 yuan in 美元 gives 100000.
    double amount = random_.logBetween(traits.minPrice, traits.maxPrice) / yuanPerUnit(c.unit);
    if (random_.chance(0.7)) {   // most amounts are negotiated round figures
        const double step = amount >= 100000 ? 1000 : 100;
        // Round figures are multiples of 1000 from 100000 up, otherwise of 100, and never below
        // the step: 123456 becomes 123000 and 149 becomes 100.
        amount = std::max(step, std::round(amount / step) * step);
    }
    c.total = round2(amount);

    c.months = random_.between(traits.minMonths, traits.maxMonths);
    c.begin = signedOn.addDays(random_.between(0, 20));
    // The end is the day before the same date months later: beginning on the 10th with 12 months,
    // the contract ends on the 9th twelve months on.
    c.end = c.begin.addMonths(c.months).addDays(-1);
    if (endsSoon) {
        c.end = today_.addDays(random_.between(1, 20));
        // The first of them ends today, so that the reminder centre has something due now.
        if (!endingToday_) c.end = today_;
        endingToday_ = true;
        // A begin date after today is moved back to the signing day, so the contract is running
        // when it ends.
        if (c.begin > today_) c.begin = signedOn;
    } else {
        const double unset = random_.unit();
        // Otherwise 5% of contracts have neither date and a further 4% have no end date.
        if (unset < 0.05) c.begin = c.end = QDate();
        else if (unset < 0.09) c.end = QDate();
    }

    // Without an end date, an old contract is taken to be over.
    if (c.begin.isValid() && c.begin > today_) {
        c.status = prefer(statuses_, QStringLiteral("未执行"));
    } else if (c.end.isValid() ? c.end < today_ : signedOn < today_.addMonths(-18)) {
        c.finished = true;
        c.status = prefer(statuses_, random_.chance(0.9) ? QStringLiteral("已完成") : QStringLiteral("已终止"));
    } else {
        c.status = prefer(statuses_, random_.chance(0.92) ? QStringLiteral("执行中") : QStringLiteral("暂停"));
    }
    c.code = contractCode(signedOn);

    // Only finished contracts may be archived, a quarter of them, at a cabinet letter A to F and a
    // number 01 to 40.
    const bool archived = c.finished && random_.chance(0.25);
    QString archivePath = empty_;
    if (archived)
        archivePath = QStringLiteral("档案柜%1-%2")
                          .arg(QChar(u'A' + random_.below(6)))
                          .arg(random_.between(1, 40), 2, 10, QLatin1Char('0'));
    const QString memo2 = random_.chance(0.08) ? random_.pick(v_.contractNotes) : empty_;
    const QString approvedBy = random_.chance(0.7) ? admin_ : empty_;
    const QString edited = moment(clampToToday(signedOn.addDays(random_.between(0, 2))));
    const QString& clientName = c.client->name;
    const QString& contact = c.client->linkMan;

    // A receivable contract puts the client and contact in F_client1 and F_FZR1, with F_SFflag 1.
    // A payable one puts them in F_client2 and F_FZR2, with F_SFflag -1.
    contractRow_->run({c.cltId, c.code, c.name, type, c.emp, dateText(signedOn), c.total, c.unit, dateText(c.begin),
                       dateText(c.end), c.status, contractMemo(c), memo2, archived ? 1 : 0, archivePath, edited, admin_,
                       c.receivable ? clientName : empty_, c.receivable ? empty_ : clientName,
                       c.receivable ? contact : empty_, c.receivable ? empty_ : contact, c.receivable ? 1 : -1,
                       random_.pick(depts_), approvedBy});
    ++summary_.contracts;

    // Receipts are written whether or not otherRecords is set, as long as receiptsPerContract is
    // positive.
    addReceipts(c);
    if (options_.otherRecords) {
        addExecution(c);
        addChange(c);
        addReminder(c);
        addAttachment(c);
    }
}

// Instalments from the start to the end of the contract: an advance first, a small
// retention last, together exactly the contract amount. What fell due has mostly been
// received; what lies ahead is open.
void Generator::addReceipts(const ContractInfo& c)
{
    const int average = options_.receiptsPerContract;
    if (average <= 0) return;
    // Between 1 and 2 * average - 1 instalments, which averages to average: with 3, the count is 1
    // to 5.
    const int count = random_.between(1, 2 * average - 1);
    const QDate first = c.begin.isValid() ? c.begin : c.signedOn;
    QDate last = c.end.isValid() ? c.end : first.addMonths(c.months);
    // Without a usable end date the plan runs for the contract's months from its first day, and it
    // never ends before it starts.
    if (last < first) last = first;
    const qint64 span = first.daysTo(last);

    std::vector<double> weights(count);
    double sum = 0;
    for (int j = 0; j < count; ++j) {
        double w = 0.6 + 0.8 * random_.unit();
        // The first weight grows by half when there are several instalments. The last shrinks to
        // 30% when there are three or more.
        if (count > 1 && j == 0) w *= 1.5;
        if (count > 2 && j == count - 1) w *= 0.3;
        weights[j] = w;
        sum += w;
    }

    // The plan is entered once, soon after signing; a received instalment is dated
    // by its receipt.
    const QDate planned = clampToToday(c.signedOn.addDays(random_.between(0, 3)));
    double left = c.total;
    for (int j = 0; j < count; ++j) {
        // Each instalment is rounded to cents, and the last takes whatever is left, so the sum is
        // exactly the total. If two instalments of a 100.00 contract round to 33.33, the last one
        // gets 33.34.
        const double due = j == count - 1 ? round2(left) : round2(c.total * weights[j] / sum);
        left -= due;
        // Due dates are spread evenly from first to last: span 90 with 4 instalments gives offsets
        // 0, 30, 60 and 90.
        const QDate dueOn = count == 1 ? last : first.addDays(span * j / (count - 1));

        double received = 0;
        // An instalment due by today is paid in full 86% of the time, 30 to 90% paid 6% of the
        // time, and unpaid otherwise. One due later is paid early 4% of the time.
        if (dueOn <= today_) {
            const double r = random_.unit();
            if (r < 0.86) received = due;
            else if (r < 0.92) received = round2(due * (0.3 + 0.6 * random_.unit()));
        } else if (random_.chance(0.04)) {
            received = due;   // paid ahead of time
        }
        QDate receivedOn;
        if (received > 0) {
            // Money arrives from 5 days before to 25 days after the due date, never after today
            // and never before signing.
            receivedOn = clampToToday(dueOn.addDays(random_.between(-5, 25)));
            if (receivedOn < c.signedOn) receivedOn = c.signedOn;
        }
        double invoiced = 0;
        if (received > 0) invoiced = random_.chance(0.9) ? received : due;
        else if (dueOn > today_ && today_.daysTo(dueOn) <= 30 && random_.chance(0.3)) invoiced = due;

        QString voucher = empty_;
        if (received > 0) {
            const int month = receivedOn.year() * 100 + receivedOn.month();
            // Vouchers are numbered per month of receipt, keyed as yyyymm, with the serial padded
            // to four digits.
            voucher = QStringLiteral("记-%1-%2").arg(month).arg(++voucherSerials_[month], 4, 10, QLatin1Char('0'));
        }
        const QDate entered = received > 0 ? receivedOn : planned;
        QString memo;
        if (count == 1) memo = QStringLiteral("一次性结清");
        else if (j == 0) memo = QStringLiteral("第1期：预付款");
        else if (j == count - 1)
            memo = QStringLiteral("第%1期：%2").arg(j + 1).arg(count > 2 ? QStringLiteral("质保金") : QStringLiteral("尾款"));
        else memo = QStringLiteral("第%1期：进度款").arg(j + 1);

        receiptRow_->run({c.cltId, dateText(entered), voucher, due, dateText(dueOn), received, dateText(receivedOn),
                          invoiced, memo, admin_});
        ++summary_.receipts;
    }
}

void Generator::addExecution(const ContractInfo& c)
{
    // Only contracts with a begin date that is not after today get execution notes, from 0 to 3 of
    // them.
    if (!c.begin.isValid() || c.begin > today_) return;
    const int count = random_.below(4);
    if (count == 0) return;
    QDate last = clampToToday(c.end.isValid() ? c.end : c.begin.addMonths(c.months));
    if (last < c.begin) last = c.begin;
    const int days = int(c.begin.daysTo(last));
    std::vector<int> offsets(count);
    for (int& o : offsets) o = random_.between(0, days);
    std::sort(offsets.begin(), offsets.end());

    const bool delivery = c.kind == Kind::Equipment || c.kind == Kind::Material || c.kind == Kind::Purchase;
    const QStringList& texts = c.kind == Kind::Service ? v_.serviceWork : delivery ? v_.deliveryWork : v_.siteWork;
    // The planned length is at least one day, so the percentage below never divides by zero.
    const int planned = std::max(1, int(c.begin.daysTo(c.end.isValid() ? c.end : c.begin.addMonths(c.months))));
    for (int j = 0; j < count; ++j) {
        const QDate on = c.begin.addDays(offsets[j]);
        // Elapsed share, floored to a multiple of 5, plus 5, and capped at 95: offset 50 of
        // planned 200 gives 25 + 5 = 30%. The last note of a finished contract says 100%.
        int percent = std::min(95, offsets[j] * 100 / planned / 5 * 5 + 5);
        if (c.finished && j == count - 1) percent = 100;
        const int size = int(texts.size());
        // The note's position in the list follows progress, sometimes one step back: 30% of 8
        // notes gives index 2, or 1.
        const int step = std::clamp(percent * size / 100 + random_.between(-1, 0), 0, size - 1);
        const QString workload =
            QStringLiteral("投入%1人，%2个工作日").arg(random_.between(2, 30)).arg(random_.between(1, 20));
        executionRow_->run({c.cltId, dateText(on), dateText(on), texts.at(step), workload,
                            QStringLiteral("%1%").arg(percent), c.emp, random_.pick(emps_), moment(on), empty_});
        ++summary_.otherRecords;
    }
}

void Generator::addChange(const ContractInfo& c)
{
    // Only contracts signed more than 30 days ago can have a change, 12% of them. An end-date
    // change is possible only when the end is set.
    if (c.signedOn.daysTo(today_) <= 30 || !random_.chance(0.12)) return;
    QString item, before, after, reason;
    const int what = random_.below(c.end.isValid() ? 3 : 2);
    if (what == 0) {
        item = QStringLiteral("合同金额");
        before = QString::number(round2(c.total * (0.85 + 0.1 * random_.unit())), 'f', 2);
        after = QString::number(c.total, 'f', 2);
        reason = random_.chance(0.5) ? QStringLiteral("工程量增加，经双方协商调整合同金额")
                                     : QStringLiteral("增补部分内容，合同金额相应调整");
    } else if (what == 1) {
        item = QStringLiteral("付款方式");
        before = QStringLiteral("验收后一次性付款");
        after = QStringLiteral("按进度分期付款");
        reason = QStringLiteral("双方协商调整付款方式");
    } else {
        item = QStringLiteral("结束日期");
        before = dateText(c.end.addDays(-random_.between(15, 90)));
        after = dateText(c.end);
        reason = random_.chance(0.5) ? QStringLiteral("因现场条件变化，工期顺延") : QStringLiteral("对方申请延期交付");
    }
    const QDate applied = clampToToday(c.signedOn.addDays(random_.between(15, 240)));
    const QDate changed = clampToToday(applied.addDays(random_.between(0, 7)));
    const bool approved = random_.chance(0.75);
    // The contract name is cut to 50 characters. An unapproved change gets an empty approver and
    // DateText::kUnsetDate as its approval date.
    changeRow_->run({c.cltId, c.code, c.name.left(50), item, before, after, reason, c.emp, dateText(applied),
                     approved ? admin_ : empty_, approved ? dateText(changed) : DateText::kUnsetDate,
                     dateText(changed), admin_, moment(changed), empty_});
    ++summary_.otherRecords;
}

void Generator::addReminder(const ContractInfo& c)
{
    QDate awoke;
    QString caption, memo;
    if (c.endsSoon) {
        // The end of a contract that ends soon is today or later, so the range from 0 to the days
        // left is never empty.
        awoke = today_.addDays(random_.between(0, int(today_.daysTo(c.end))));
        caption = prefer(captions_, QStringLiteral("合同到期"));
        memo = QStringLiteral("合同将于%1到期，请及时办理结算或续签。").arg(dateText(c.end));
    } else if (random_.chance(0.08)) {
        awoke = today_.addDays(random_.between(-60, 20));
        if (awoke < c.signedOn) awoke = c.signedOn;
        const QString usual = c.receivable ? QStringLiteral("收款提醒") : QStringLiteral("付款提醒");
        caption = random_.chance(0.7) ? prefer(captions_, usual) : random_.pick(captions_);
        memo = QStringLiteral("%1：联系%2 %3，电话%4。")
                   .arg(caption, c.client->name, c.client->linkMan, c.client->handPhone);
    } else {
        return;
    }
    // The reminder is entered 1 to 10 days before it fires, counted from no later than today, and
    // never before signing.
    QDate edited = clampToToday(awoke).addDays(-random_.between(1, 10));
    if (edited < c.signedOn) edited = c.signedOn;
    reminderRow_->run({c.cltId, dateText(awoke), random_.pick(awokeTimes_), caption, memo, dateText(edited), admin_});
    ++summary_.otherRecords;
}

void Generator::addAttachment(const ContractInfo& c)
{
    // 3% of contracts get a text attachment. Its lines end in CR LF, and it is stored as UTF-8
    // bytes in F_fileOLE.
    if (!random_.chance(0.03)) return;
    const QString name = random_.pick(v_.attachmentNames);
    const QString text = QStringLiteral("%1\r\n合同编号：%2\r\n合同名称：%3\r\n签订日期：%4\r\n"
                                        "合同金额：%5 %6\r\n对方单位：%7\r\n经办人：%8\r\n")
                             .arg(name, c.code, c.name, dateText(c.signedOn), QString::number(c.total, 'f', 2), c.unit,
                                  c.client->name, c.emp);
    const QDate edited = clampToToday(c.signedOn.addDays(random_.between(0, 30)));
    attachmentRow_->run({c.cltId, name, QStringLiteral("D:\\合同资料\\%1\\%2.txt").arg(c.code, name),
                         QStringLiteral(".txt"), text.toUtf8(), empty_, c.emp, moment(edited)});
    ++summary_.otherRecords;
}

}  // namespace

// Errors from the code lists, preparation or inserts reach the caller as exceptions, after the
// open chunk has been rolled back.
Summary install(Database& db, const Options& options, const std::function<void(int, int)>& progress)
{
    Generator generator(db, options);
    return generator.run(progress);
}

}  // namespace DemoData
