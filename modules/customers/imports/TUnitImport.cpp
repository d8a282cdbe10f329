/*
 * Turns each sheet row into a new TAF071 unit with, where filled, a TBD030 address, TAD007 persons
 * and TDH002 information values. The constructor's column list pairs headings with tables and
 * fields, and both the description and the writing go through it. BeginImport loads the stored
 * unit names into m_names; RowReasons refuses a name found there and WriteRow adds the one it
 * writes, so the set covers database and sheet alike. WriteRow converts values without testing
 * them again and depends on RowReasons having passed the row.
 */
#include "modules/customers/imports/TUnitImport.h"

#include "framework/data/bills/BillSql.h"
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
// The name must stay first: RowReasons takes the entries from index 1 on as the details that
// require a name. The headings have to match those of the TAD007 columns in the constructor.
const QStringList PersonHeadings = {PersonHeading, SexHeading, QStringLiteral("职务"), QStringLiteral("办公电话")};

} // namespace

TUnitImport::TUnitImport(TADOConnection& connection) : TSheetImport(connection)
{
    // The notes are only shown to the operator; the rules they tell of are enforced in SetSheet
    // and RowReasons and must be changed there as well.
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
    // Appended after the assignment above, which replaces the whole list.
    AddInfoColumns(QStringLiteral("SELECT MessageFieldNo, MessageFieldName, MessageFieldType FROM TDH001 ORDER BY ListNo, ID"), QStringLiteral("TDH002"));
}

QStringList TUnitImport::DescriptionLines() const
{
    QStringList lines{QStringLiteral("Excel表列名可分以下四个部分：")};
    const std::pair<const char*, const char*> parts[] = {{"TAF071", "一、外部单位的列名"}, {"TBD030", "二、外部地址的列名"},
                                                         {"TAD007", "三、外部人员的列名"}, {"TDH002", "四、外部单位信息的列名"}};
    for (const auto& [table, title] : parts) {
        // A blank line goes before each part but the first, when the list holds just the opening
        // line.
        if (lines.size() > 1) lines << QString();
        lines << QString::fromUtf8(title);
        int k = 0;
        for (const TImportColumn& c : m_columns)
            if (c.table == QLatin1String(table)) lines << QStringLiteral("第%1列：%2%3").arg(++k).arg(c.heading, c.note);
        if (QLatin1String(table) == u"TAD007") {
            lines << QStringLiteral("如果有多个外部人员，可添加多个外部人员列，并在列名上添加序号。如：");
            lines << QStringLiteral("第一个人员：") + PersonHeadings.join(u',') + QStringLiteral("。");
            // The second person has suffix 1, not 2, giving “人员名称1,性别1,职务1,办公电话1”, just as
            // Suffixes counts them.
            QStringList second;
            for (const QString& h : PersonHeadings) second << h + u'1';
            lines << QStringLiteral("第二个人员：") + second.join(u',') + QStringLiteral("。");
        }
    }
    return lines;
}

void TUnitImport::SetSheet(TImportSheet sheet)
{
    // Both headings are tested before the sheet is taken over; the first one missing is the one
    // reported.
    for (const QString& heading : {NameHeading, CodeHeading})
        if (!sheet.Has(heading)) throw Exception(QStringLiteral("Excel表中没有“%1”字段，不能导入！").arg(heading));
    m_sheet = std::move(sheet);
}

QString TUnitImport::RowReasons(int row) const
{
    const TImportSheet& s = m_sheet;
    QStringList reasons;
    const QString name = s.Text(row, NameHeading);
    // A name already taken is reported alone, and the remaining tests are not made.
    if (name.isEmpty()) reasons << QStringLiteral("外部单位名称不能为空");
    else if (m_names.contains(name)) return QStringLiteral("已存在名为“%1”的外部单位").arg(name);
    if (s.Has(CodeHeading) && !s.Filled(row, CodeHeading)) reasons << QStringLiteral("外部单位简称不能为空");
    // An empty type is accepted, and WriteRow then uses 1.
    if (const QString type = s.Text(row, TypeHeading); !type.isEmpty() && type != u"1" && type != u"2" && type != u"3")
        reasons << QStringLiteral("外部单位类型填写有误，只能填写1、2或3");
    // A postcode needs an address beside it. The test applies when the sheet has both columns.
    if (s.Has(AddressHeading) && s.Has(PostHeading) && s.Filled(row, PostHeading) && !s.Filled(row, AddressHeading))
        reasons << QStringLiteral("外部单位地址不能为空");
    // Here the columns of each numbered person are tested, not just the first one's.
    for (const QString& suffix : Suffixes(PersonHeading)) {
        const QString sex = s.Text(row, SexHeading + suffix);
        if (!sex.isEmpty() && sex != u"1" && sex != u"0") reasons << QStringLiteral("性别%1填写有误，只能填写1或0").arg(suffix);
        bool other = false;
        for (int i = 1; i < PersonHeadings.size(); ++i) other = other || s.Filled(row, PersonHeadings[i] + suffix);
        // With “性别1” filled and “人员名称1” empty the reason reads “人员名称1不能为空”. A person left wholly
        // blank is no fault; WriteRow passes over him.
        if (other && !s.Filled(row, PersonHeading + suffix)) reasons << QStringLiteral("人员名称%1不能为空").arg(suffix);
    }
    reasons << InfoReasons(row, QStringLiteral("TDH002"));
    // The reasons made here have no closing “，”, so “。” is added to them, while one from
    // InfoReasons in last place has its “，” replaced.
    return CloseReasons(reasons);
}

QString TUnitImport::SkipQuestion(int row, const QString& reasons) const
{
    return QStringLiteral("第 %1 条记录不能导入！ 原因如下：\n%2\n\r是否继续执行？").arg(row).arg(reasons);
}

TOperation TUnitImport::Operation() const { return TOperation::OfBill(UnitKind, 201, {}, QStringLiteral("CAUnitNo")); }

void TUnitImport::BeginImport()
{
    // Names added by an earlier run may never have been committed, so the set is built afresh from
    // the database.
    m_names.clear();
    auto stored = bills::openRows(m_connection, QStringLiteral("SELECT CAUnitNm FROM TAF071"));
    for (stored->First(); !stored->Eof(); stored->Next()) m_names.insert(fieldText(*stored, QStringLiteral("CAUnitNm")));
}

void TUnitImport::WriteRow(int row)
{
    const TImportSheet& s = m_sheet;
    // Later rows may not take the name again.
    m_names.insert(s.Text(row, NameHeading));
    // This number ties together what the row produces: the address, the persons and the
    // information values carry it as well.
    const Variant unit = Draw(QStringLiteral("TAF071"), 2);
    std::vector<std::pair<QString, Variant>> unitRow = {
        {QStringLiteral("CAUnitNo"), unit},
        {QStringLiteral("Start1Dt"), Variant(m_today)},
        {QStringLiteral("ManageManNo"), nullIfEmpty(m_handlerNo)},
        {QStringLiteral("StopUseState"), Variant(true)},
        {QStringLiteral("AutoVerifyMark"), Variant(true)},
    };
    std::vector<std::pair<QString, Variant>> addressRow;
    // Stays 1, a customer, when the type cell is empty or the column absent.
    int unitType = 1;
    for (const TImportColumn& c : m_columns) {
        if (!s.Filled(row, c.heading)) continue;
        if (c.table == u"TAF071") {
            // The type is held back and added once after the loop, so the column is present with
            // or without a filled cell and is never named twice. RowReasons has admitted only 1, 2
            // or 3.
            if (c.field == u"CAUnitTypeNo") unitType = s.Text(row, c.heading).toInt();
            else unitRow.push_back({c.field, Variant(s.Text(row, c.heading))});
        } else if (c.table == u"TBD030") {
            addressRow.push_back({c.field, Variant(s.Text(row, c.heading))});
        }
    }
    unitRow.push_back({QStringLiteral("CAUnitTypeNo"), Variant(unitType)});
    // The unit goes in ahead of the rows that refer to its number.
    InsertRow(QStringLiteral("TAF071"), unitRow);
    // Without a filled address or postcode no address row is written and no address number is
    // drawn.
    if (!addressRow.empty()) {
        addressRow.push_back({QStringLiteral("ExteriorUnitNo"), unit});
        addressRow.push_back({QStringLiteral("ExteriorUnitAddressNo"), Draw(QStringLiteral("TBD030"), 1)});
        addressRow.push_back({QStringLiteral("IfReceiveGoodsAddress"), Variant(false)});
        addressRow.push_back({QStringLiteral("IfReceiveInvAddress"), Variant(false)});
        InsertRow(QStringLiteral("TBD030"), addressRow);
    }
    for (const QString& suffix : Suffixes(PersonHeading)) {
        std::vector<std::pair<QString, Variant>> person;
        for (const TImportColumn& c : m_columns) {
            if (c.table != u"TAD007" || !s.Filled(row, c.heading + suffix)) continue;
            const QString value = s.Text(row, c.heading + suffix);
            // RowReasons let only 1 or 0 through for each suffix, so the conversion cannot meet
            // other text.
            person.push_back({c.field, c.field == u"SexMark" ? Variant(value.toInt()) : Variant(value)});
        }
        // A numbered person with blank cells in this row is skipped before a number is drawn for
        // him.
        if (person.empty()) continue;
        InsertPerson(person, unit);
    }
    // Unlike a person import, the information values belong to the unit, so they are written
    // whether or not the row has persons.
    for (const TImportColumn& c : m_columns) {
        if (c.table != u"TDH002" || !s.Filled(row, c.heading)) continue;
        InsertRow(QStringLiteral("TDH002"), {{QStringLiteral("ExteriorUnitNo"), unit},
                                             {QStringLiteral("MessageFieldNo"), Variant(c.field)},
                                             {QStringLiteral("MessageText"), Variant(InfoValue(row, c))}});
    }
}

} // namespace orvia::modules::customers
