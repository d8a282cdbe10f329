#include "modules/customers/imports/TUnitImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

namespace {

const QString NameHeading = QStringLiteral("外部单位名称");
const QString CodeHeading = QStringLiteral("外部单位简称");
const QString TypeHeading = QStringLiteral("外部单位类型");
const QString AddressHeading = QStringLiteral("外部单位地址");
const QString PostHeading = QStringLiteral("邮编");
const QString PersonHeading = QStringLiteral("人员名称");
const QString SexHeading = QStringLiteral("性别");
const QStringList PersonHeadings = {PersonHeading, SexHeading, QStringLiteral("职务"), QStringLiteral("办公电话")};

Variant draw(TADOConnection& connection, const QString& key, uint8_t kind)
{
    Variant v;
    TBillNumber(&connection, key, kind).GetSaveBillNo(1, v);
    return Variant(v.toString().trimmed());
}

// Writes one row of a table from its (column, value) pairs.
void insertRow(TADOConnection& connection, const QString& table, const std::vector<std::pair<QString, Variant>>& values)
{
    QStringList columns, marks;
    bills::SqlArgs args;
    for (const auto& entry : values) {
        columns << entry.first;
        marks << u':' + entry.first;
        args.push_back(entry);
    }
    bills::execute(connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), args);
}

} // namespace

TUnitImport::TUnitImport(TADOConnection& connection) : m_connection(connection)
{
    const QString needed = QStringLiteral("（此列不能缺少，且值不能为空）");
    const QString filled = QStringLiteral("（值不能为空）");
    m_columns = {
        {NameHeading, QStringLiteral("TAF071"), QStringLiteral("CAUnitNm"), needed, {}},
        {CodeHeading, QStringLiteral("TAF071"), QStringLiteral("CAUnitCode"), needed, {}},
        {QStringLiteral("外部单位网址"), QStringLiteral("TAF071"), QStringLiteral("ExteriorUnitNetAddress"), {}, {}},
        {TypeHeading, QStringLiteral("TAF071"), QStringLiteral("CAUnitTypeNo"),
         QStringLiteral("（1表示客户，2表示供应商，3表示既是客户又是供应商。如果为空，则默认为客户）"), {}},
        {AddressHeading, QStringLiteral("TBD030"), QStringLiteral("ExteriorUnitAddress"), filled, {}},
        {PostHeading, QStringLiteral("TBD030"), QStringLiteral("MailNo"), {}, {}},
        {PersonHeading, QStringLiteral("TAD007"), QStringLiteral("Name"), filled, {}},
        {SexHeading, QStringLiteral("TAD007"), QStringLiteral("SexMark"), QStringLiteral("（0表示女性，1表示男性）"), {}},
        {QStringLiteral("职务"), QStringLiteral("TAD007"), QStringLiteral("CustManDuty"), {}, {}},
        {QStringLiteral("办公电话"), QStringLiteral("TAD007"), QStringLiteral("OfficeTELNo"), {}, {}},
    };
    auto fields = bills::openRows(connection, QStringLiteral("SELECT MessageFieldNo, MessageFieldName, MessageFieldType FROM TDH001 ORDER BY ListNo, ID"));
    for (fields->First(); !fields->Eof(); fields->Next())
        m_columns.push_back({fieldText(*fields, QStringLiteral("MessageFieldName")), QStringLiteral("TDH002"),
                             fieldText(*fields, QStringLiteral("MessageFieldNo")), {}, fieldText(*fields, QStringLiteral("MessageFieldType"))});
}

QStringList TUnitImport::DescriptionLines() const
{
    QStringList lines{QStringLiteral("Excel表列名可分以下四个部分：")};
    const std::pair<const char*, const char*> parts[] = {{"TAF071", "一、外部单位的列名"}, {"TBD030", "二、外部地址的列名"},
                                                         {"TAD007", "三、外部人员的列名"}, {"TDH002", "四、外部单位信息的列名"}};
    for (const auto& [table, title] : parts) {
        if (lines.size() > 1) lines << QString();
        lines << QString::fromUtf8(title);
        int k = 0;
        for (const TImportColumn& c : m_columns)
            if (c.table == QLatin1String(table)) lines << QStringLiteral("第%1列：%2%3").arg(++k).arg(c.heading, c.note);
        if (QLatin1String(table) == u"TAD007") {
            lines << QStringLiteral("如果有多个外部人员，可添加多个外部人员列，并在列名上添加序号。如：");
            lines << QStringLiteral("第一个人员：") + PersonHeadings.join(u',') + QStringLiteral("。");
            QStringList second;
            for (const QString& h : PersonHeadings) second << h + u'1';
            lines << QStringLiteral("第二个人员：") + second.join(u',') + QStringLiteral("。");
        }
    }
    return lines;
}

void TUnitImport::SetSheet(TImportSheet sheet)
{
    for (const QString& heading : {NameHeading, CodeHeading})
        if (!sheet.Has(heading)) throw Exception(QStringLiteral("Excel表中没有“%1”字段，不能导入！").arg(heading));
    m_sheet = std::move(sheet);
}

QStringList TUnitImport::PersonSuffixes() const
{
    QStringList out;
    if (!m_sheet.Has(PersonHeading)) return out;
    out << QString();
    for (int n = 1; m_sheet.Has(PersonHeading + QString::number(n)); ++n) out << QString::number(n);
    return out;
}

QString TUnitImport::RowReasons(int row, const QSet<QString>& names) const
{
    const TImportSheet& s = m_sheet;
    QStringList reasons;
    const QString name = s.Text(row, NameHeading);
    if (name.isEmpty()) reasons << QStringLiteral("外部单位名称不能为空");
    else if (names.contains(name)) return QStringLiteral("已存在名为“%1”的外部单位").arg(name);
    if (s.Has(CodeHeading) && !s.Filled(row, CodeHeading)) reasons << QStringLiteral("外部单位简称不能为空");
    if (const QString type = s.Text(row, TypeHeading); !type.isEmpty() && type != u"1" && type != u"2" && type != u"3")
        reasons << QStringLiteral("外部单位类型填写有误，只能填写1、2或3");
    if (s.Has(AddressHeading) && s.Has(PostHeading) && s.Filled(row, PostHeading) && !s.Filled(row, AddressHeading))
        reasons << QStringLiteral("外部单位地址不能为空");
    for (const QString& suffix : PersonSuffixes()) {
        const QString sex = s.Text(row, SexHeading + suffix);
        if (!sex.isEmpty() && sex != u"1" && sex != u"0") reasons << QStringLiteral("性别%1填写有误，只能填写1或0").arg(suffix);
        bool other = false;
        for (int i = 1; i < PersonHeadings.size(); ++i) other = other || s.Filled(row, PersonHeadings[i] + suffix);
        if (other && !s.Filled(row, PersonHeading + suffix)) reasons << QStringLiteral("人员名称%1不能为空").arg(suffix);
    }
    for (const TImportColumn& c : m_columns) {
        if (c.table != u"TDH002" || !s.Filled(row, c.heading)) continue;
        const SheetCell& cell = s.Cell(row, c.heading);
        const char* fault = nullptr;
        if (c.kind == u"D" && !TImportSheet::DateOf(cell, false)) fault = "”字段内容不是日期格式 ，";
        else if (c.kind == u"DT" && !TImportSheet::DateOf(cell, true)) fault = "”字段内容不是时间格式 ，";
        else if (c.kind == u"B" && s.Text(row, c.heading) != u"1" && s.Text(row, c.heading) != u"0") fault = "”填写有误，只能填写1或0 ，";
        else if (c.kind == u"N" && !TImportSheet::WholeOf(cell)) fault = "”字段内容不是整数格式 ，";
        else if (c.kind == u"NF" && !TImportSheet::NumberOf(cell)) fault = "”字段内容不是小数格式 ，";
        if (fault) reasons << u'“' + c.heading + QString::fromUtf8(fault);
    }
    if (reasons.isEmpty()) return {};
    QString text = reasons.join(u'\n');
    if (text.endsWith(u'，')) text.chop(1);
    return text + u'。';
}

QString TUnitImport::columnValue(int row, const TImportColumn& column, const QString& suffix) const
{
    const SheetCell& cell = m_sheet.Cell(row, column.heading + suffix);
    if (column.kind == u"D") return TImportSheet::DateOf(cell, false)->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (column.kind == u"DT") return TImportSheet::DateOf(cell, true)->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (column.kind == u"N") return QString::number(*TImportSheet::WholeOf(cell));
    if (column.kind == u"NF") return QString::number(*TImportSheet::NumberOf(cell), 'g', 15);
    return m_sheet.Text(row, column.heading + suffix);
}

int TUnitImport::Import(const QString& handlerNo, const AskSkip& ask)
{
    QSet<QString> names;
    auto stored = bills::openRows(m_connection, QStringLiteral("SELECT CAUnitNm FROM TAF071"));
    for (stored->First(); !stored->Eof(); stored->Next()) names.insert(fieldText(*stored, QStringLiteral("CAUnitNm")));
    const DateTime today = DateTime::fromQDate(GetServerDateTime(&m_connection).date());
    const Variant dept = GetEmpDeptNo(handlerNo);
    int written = 0;
    int row = 0;
    try {
        TOperationScope scope(m_connection, TOperation::OfBill(UnitKind, 201, {}, QStringLiteral("CAUnitNo")));
        for (row = 0; row < m_sheet.RowCount(); ++row) {
            if (const QString reasons = RowReasons(row, names); !reasons.isEmpty()) {
                if (!ask || !ask(row + 1, reasons)) return -1;
                continue;
            }
            writeRow(row, handlerNo, today, dept);
            // A name imported by an earlier row is taken as well.
            names.insert(m_sheet.Text(row, NameHeading));
            ++written;
        }
        row = -1;
        scope.commit();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        const QString reason = own ? own->message() : QString::fromUtf8(e.what());
        throw Exception(QStringLiteral("Excel表导入失败！\n") + (row >= 0 ? QStringLiteral("第 %1 条记录：").arg(row + 1) : QString()) + reason);
    }
    return written;
}

void TUnitImport::writeRow(int row, const QString& handlerNo, const DateTime& today, const Variant& dept)
{
    const TImportSheet& s = m_sheet;
    const Variant unit = draw(m_connection, QStringLiteral("TAF071"), 2);
    std::vector<std::pair<QString, Variant>> unitRow = {
        {QStringLiteral("CAUnitNo"), unit},
        {QStringLiteral("Start1Dt"), Variant(today)},
        {QStringLiteral("ManageManNo"), nullIfEmpty(handlerNo)},
        {QStringLiteral("StopUseState"), Variant(true)},
        {QStringLiteral("AutoVerifyMark"), Variant(true)},
    };
    std::vector<std::pair<QString, Variant>> addressRow;
    int unitType = 1;
    for (const TImportColumn& c : m_columns) {
        if (!s.Filled(row, c.heading)) continue;
        if (c.table == u"TAF071") {
            if (c.field == u"CAUnitTypeNo") unitType = s.Text(row, c.heading).toInt();
            else unitRow.push_back({c.field, Variant(s.Text(row, c.heading))});
        } else if (c.table == u"TBD030") {
            addressRow.push_back({c.field, Variant(s.Text(row, c.heading))});
        }
    }
    unitRow.push_back({QStringLiteral("CAUnitTypeNo"), Variant(unitType)});
    insertRow(m_connection, QStringLiteral("TAF071"), unitRow);
    if (!addressRow.empty()) {
        addressRow.push_back({QStringLiteral("ExteriorUnitNo"), unit});
        addressRow.push_back({QStringLiteral("ExteriorUnitAddressNo"), draw(m_connection, QStringLiteral("TBD030"), 1)});
        addressRow.push_back({QStringLiteral("IfReceiveGoodsAddress"), Variant(false)});
        addressRow.push_back({QStringLiteral("IfReceiveInvAddress"), Variant(false)});
        insertRow(m_connection, QStringLiteral("TBD030"), addressRow);
    }
    for (const QString& suffix : PersonSuffixes()) {
        std::vector<std::pair<QString, Variant>> person;
        for (const TImportColumn& c : m_columns) {
            if (c.table != u"TAD007" || !s.Filled(row, c.heading + suffix)) continue;
            const QString value = s.Text(row, c.heading + suffix);
            person.push_back({c.field, c.field == u"SexMark" ? Variant(value.toInt()) : Variant(value)});
        }
        if (person.empty()) continue;
        for (auto& extra : std::vector<std::pair<QString, Variant>>{
                 {QStringLiteral("CustManNo"), draw(m_connection, QStringLiteral("TAD007"), 2)},
                 {QStringLiteral("CustNo"), unit},
                 {QStringLiteral("RegManNo"), nullIfEmpty(handlerNo)},
                 {QStringLiteral("ManageManNo"), nullIfEmpty(handlerNo)},
                 {QStringLiteral("RegDt"), Variant(today)},
                 {QStringLiteral("IfReceiveGoodsMan"), Variant(false)},
                 {QStringLiteral("IfReceiveInvMan"), Variant(false)},
                 {QStringLiteral("StopUseState"), Variant(true)},
                 {QStringLiteral("DeptNo"), dept.isNull() ? Variant::null() : Variant(dept.toString().trimmed())}})
            person.push_back(std::move(extra));
        insertRow(m_connection, QStringLiteral("TAD007"), person);
    }
    for (const TImportColumn& c : m_columns) {
        if (c.table != u"TDH002" || !s.Filled(row, c.heading)) continue;
        insertRow(m_connection, QStringLiteral("TDH002"), {{QStringLiteral("ExteriorUnitNo"), unit},
                                                           {QStringLiteral("MessageFieldNo"), Variant(c.field)},
                                                           {QStringLiteral("MessageText"), Variant(columnValue(row, c))}});
    }
}

} // namespace orvia::modules::customers
