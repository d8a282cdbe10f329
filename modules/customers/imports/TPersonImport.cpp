/*
 * Turns sheet rows into TAD007 persons, the TAF071 units they name and TDH004 information values.
 * The constructor's column list drives the rest: the description prints it, and writing goes
 * through it to pair headings with fields. A sheet has to be set before an import runs.
 * BeginImport then fills m_units, and a row that RowReasons passes goes to WriteRow, which both
 * looks units up in that map and adds to it.
 */
#include "modules/customers/imports/TPersonImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

namespace {

const QString PersonHeading = QStringLiteral("外部人员名称");
const QString UnitHeading = QStringLiteral("外部单位名称");
// Spelled again in the constructor's list, as is the sex heading: RowReasons tests the cell under
// this constant, WriteRow writes the one under the list's heading, so the two spellings must stay
// equal.
const QString BirthHeading = QStringLiteral("生日");
const QString SexHeading = QStringLiteral("性别");

} // namespace

TPersonImport::TPersonImport(TADOConnection& connection) : TSheetImport(connection)
{
    const std::pair<const char*, const char*> persons[] = {
        {"办公电话", "OfficeTELNo"}, {"手机号码", "MobileNo"}, {"电子邮箱", "ElectMailBox"}, {"家庭电话号码", "FamilyTELNo"},
        {"昵称", "Nickname"},       {"生日", "BirthDt"},       {"身份证号", "IDCardNo"},     {"性别", "SexMark"},
        {"职务", "CustManDuty"},    {"人员描述", "ManDescr"}};
    m_columns = {{PersonHeading, QStringLiteral("TAD007"), QStringLiteral("Name"), QStringLiteral("（此列不能缺少，且值不能为空）"), {}},
                 {UnitHeading, QStringLiteral("TAF071"), QStringLiteral("CAUnitNm"), {}, {}}};
    for (const auto& [heading, field] : persons)
        m_columns.push_back({QString::fromUtf8(heading), QStringLiteral("TAD007"), QLatin1String(field),
                             QLatin1String(field) == u"SexMark" ? QStringLiteral("（0表示女性，1表示男性）") : QString(), {}});
    // Must follow the assignment to m_columns, which would discard columns appended earlier. The
    // SQL's order becomes the order of the description.
    AddInfoColumns(QStringLiteral("SELECT MessageClsNo, MessageClsName, MessageClsType FROM TDH003 ORDER BY ListSn, ID"), QStringLiteral("TDH004"));
}

// A column's line has to start with “第” and hold “列：” right before the heading: the import window
// finds the text to colour by these marks and ends it at the note's “（”.
QStringList TPersonImport::DescriptionLines() const
{
    QStringList lines{QStringLiteral("Excel表列名可分以下两个部分："), QStringLiteral("一、外部人员的列名")};
    int k = 0;
    for (const TImportColumn& c : m_columns)
        if (c.table != u"TDH004") lines << QStringLiteral("第%1列：%2%3").arg(++k).arg(c.heading, c.note);
    lines << QString() << QStringLiteral("二、外部人员信息的列名");
    // Numbers count within a part, so the second part starts at 1 again.
    k = 0;
    for (const TImportColumn& c : m_columns)
        if (c.table == u"TDH004") lines << QStringLiteral("第%1列：%2").arg(++k).arg(c.heading);
    return lines;
}

void TPersonImport::SetSheet(TImportSheet sheet)
{
    // Tested before the move, so a refused sheet leaves the one already held in place.
    if (!sheet.Has(PersonHeading)) throw Exception(QStringLiteral("Excel表中没有“%1”字段，不能导入！").arg(PersonHeading));
    m_sheet = std::move(sheet);
}

QString TPersonImport::RowReasons(int row) const
{
    const TImportSheet& s = m_sheet;
    QStringList reasons;
    if (!s.Filled(row, PersonHeading)) reasons << QStringLiteral("外部人员名称不能为空 ，");
    if (s.Filled(row, BirthHeading) && !TImportSheet::DateOf(s.Cell(row, BirthHeading), true))
        reasons << QStringLiteral("生日格式不正确 ，");
    // An empty sex is accepted and simply not written.
    if (const QString sex = s.Text(row, SexHeading); !sex.isEmpty() && sex != u"1" && sex != u"0")
        reasons << QStringLiteral("性别填写有误，只能填写1或0 ，");
    reasons << InfoReasons(row, QStringLiteral("TDH004"));
    // CloseReasons leaves an empty list empty, which marks the row as importable. A missing name
    // and a bad birthday give "\n外部人员名称不能为空 ，\n生日格式不正确 。".
    const QString text = CloseReasons(reasons);
    return text.isEmpty() ? text : u'\n' + text;
}

QString TPersonImport::SkipQuestion(int row, const QString& reasons) const
{
    // The reasons are put in last, so a “%1” inside a heading they quote is not taken for a
    // placeholder.
    return QStringLiteral("第 %1 条记录不能导入！原因如下：\n%2\n\r是否继续执行？").arg(row).arg(reasons);
}

TOperation TPersonImport::Operation() const { return TOperation::OfBill(QStringLiteral("TAD007"), 201, {}, QStringLiteral("CustManNo")); }

void TPersonImport::BeginImport()
{
    // Cleared first, so units made by an abandoned or failed import are not taken for stored ones.
    // Where stored units share a name, the one read last stays in the map.
    m_units.clear();
    auto stored = bills::openRows(m_connection, QStringLiteral("SELECT CAUnitNo, CAUnitNm FROM TAF071"));
    for (stored->First(); !stored->Eof(); stored->Next())
        m_units.insert(fieldText(*stored, QStringLiteral("CAUnitNm")), fieldText(*stored, QStringLiteral("CAUnitNo")));
}

void TPersonImport::WriteRow(int row)
{
    const TImportSheet& s = m_sheet;
    Variant unit = Variant::null();
    if (const QString name = s.Text(row, UnitHeading); !name.isEmpty()) {
        // With two rows naming the same new unit, the first draws a number and inserts the unit;
        // the second finds the name in the map and only takes the number.
        if (!m_units.contains(name)) {
            const Variant made = Draw(QStringLiteral("TAF071"), 2);
            InsertRow(QStringLiteral("TAF071"), {{QStringLiteral("CAUnitNo"), made},
                                                 {QStringLiteral("CAUnitNm"), Variant(name)},
                                                 {QStringLiteral("CAUnitCode"), made},
                                                 {QStringLiteral("StopUseState"), Variant(true)},
                                                 {QStringLiteral("AutoVerifyMark"), Variant(true)},
                                                 {QStringLiteral("CAUnitTypeNo"), Variant(1)}});
            m_units.insert(name, made.toString());
        }
        unit = Variant(m_units.value(name));
    }
    Variant lastPerson = Variant::null();
    // SetSheet made sure of the plain heading, so the empty suffix comes first, then "1", "2" and
    // so on as far as the sheet has them.
    for (const QString& suffix : Suffixes(PersonHeading)) {
        std::vector<std::pair<QString, Variant>> person;
        for (const TImportColumn& c : m_columns) {
            // Empty cells are left out of the INSERT, not written as empty text.
            if (c.table != u"TAD007" || !s.Filled(row, c.heading + suffix)) continue;
            const SheetCell& cell = s.Cell(row, c.heading + suffix);
            if (c.field == u"BirthDt") {
                // Only the first person's birthday was tested; a later one that is no date is left out.
                if (const auto day = TImportSheet::DateOf(cell, true)) person.push_back({c.field, Variant(DateTime::fromQDateTime(*day))});
            } else if (c.field == u"SexMark") {
                const QString sex = s.Text(row, c.heading + suffix);
                // RowReasons tested the unsuffixed sex only, so another value can still arrive
                // here for a later person; it is left out.
                if (sex == u"1" || sex == u"0") person.push_back({c.field, Variant(sex.toInt())});
            } else {
                person.push_back({c.field, Variant(s.Text(row, c.heading + suffix))});
            }
        }
        // A person whose columns gave no value uses up no number. The first person has at least
        // the name, as RowReasons refuses a row without it.
        if (person.empty()) continue;
        const Variant number = InsertPerson(person, unit);
        lastPerson = number;
    }
    // The row's values are its last person's.
    if (lastPerson.isNull()) return;
    // Information headings carry no suffix, so a row has one value per category. InfoValue relies
    // on the kinds having been tested by RowReasons.
    for (const TImportColumn& c : m_columns)
        if (c.table == u"TDH004" && s.Filled(row, c.heading))
            InsertRow(QStringLiteral("TDH004"), {{QStringLiteral("ExteriorManNo"), lastPerson},
                                                 {QStringLiteral("MessageClsNo"), Variant(c.field)},
                                                 {QStringLiteral("MessageText"), Variant(InfoValue(row, c))}});
}

} // namespace orvia::modules::customers
