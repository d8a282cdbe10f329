/*
 * Holds the list of HR code tables and the one form that edits any of them. Each entry gives the
 * table name, its columns, its captions and the kind its saves are logged under. A member form
 * looks its entry up by code and passes it to the constructor, which turns it into a bill
 * descriptor for the base form, then into edits, labels and query boxes. The form keeps a
 * reference to the entry and reads it again for new records and queries, so entries must outlive
 * the forms.
 */
#include "modules/organisation/hrcodes/THrCodeTableForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/Action.h"
#include "platform/interfaces/Rights.h"

#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

#include <QLineEdit>

namespace orvia::modules::organisation {

namespace {

// Joins its arguments by string literal concatenation, so each must be a literal. With TAX011 the
// written columns become "NationNo,NationName,StopUseState,NationCode,ListSn", the uniqueness
// order "NationName,NationCode" and the first caption "民族编码:". Tables that differ in order,
// captions or kind are spelled out instead.
#define HR_PLAIN(code, caption, no, name, shortName, use, word)                                                  \
    THrCodeTable                                                                                                 \
    {                                                                                                            \
        code, caption, no, name, shortName, use, no "," name "," use "," shortName ",ListSn", name "," shortName, \
            "EmpCodeRecord", { word "编码:", word "名称:", word "简称:" }                                       \
    }

} // namespace

const std::vector<THrCodeTable>& HrCodeTables()
{
    // Built on the first call and constant afterwards, so references and pointers to entries stay
    // valid. The entry of TAX007 leaves ListSn out of its written columns, because the sort dialog
    // stores that order.
    static const std::vector<THrCodeTable> tables = {
        {"TAX007", "岗位编码设置", "PostNo", "PostName", "PostCode", "StopUseState", "PostNo,PostName,PostCode,StopUseState",
         "PostCode,PostName", "TAX007", {"职位(岗位)编码:", "职位(岗位)名称:", "职位(岗位)助记码:"}},
        {"TAX019", "通讯类别编码设置", "MessageClsNo", "MessageClsName", "MessageClsCode", "StopUseState",
         "MessageClsNo,MessageClsName,MessageClsCode,StopUseState,ListSn", "MessageClsCode,MessageClsName", "TAX019",
         {"通讯类别编码:", "通讯类别名称:", "通讯类别助记码:"}},
        {"TAX009", "职务类型编码设置", "DutyTypeNo", "DutyName", "DutyCode", "StopUseState",
         "DutyTypeNo,DutyName,StopUseState,DutyCode,ListSn", "DutyCode,DutyName", "EmpCodeRecord",
         {"职务类型编码:", "职务类型名称:", "职务类型简称:"}},
        HR_PLAIN("TAX011", "民族编码设置", "NationNo", "NationName", "NationCode", "StopUseState", "民族"),
        {"TAX012", "政治面貌编码设置", "PolityVisageNo", "PolityVisageName", "PolityVisageCode", "StopUseState",
         "PolityVisageNo,PolityVisageName,StopUseState,PolityVisageCode,ListSn", "PolityVisageCode,PolityVisageName",
         "EmpCodeRecord", {"政治面貌编码:", "政治面貌名称:", "政治面貌简称:"}},
        HR_PLAIN("TAX013", "宗教编码设置", "ReligionNo", "ReligionName", "ReligionCode", "StopUseState", "宗教"),
        HR_PLAIN("TAX014", "学历编码设置", "KnowledgeNo", "KnowledgeName", "KnowledgeCode", "StopUseState", "学历"),
        HR_PLAIN("TAX015", "级别编码设置", "LeveledNo", "LeveledName", "LeveledCode", "StopUseState", "级别"),
        {"TAX016", "教育类型编码设置", "EducateTypeNo", "EducateTypeName", "EducateTypeCode", "Start1State",
         "EducateTypeNo,EducateTypeName,Start1State,EducateTypeCode,ListSn", "EducateTypeCode,EducateTypeName",
         "EmpCodeRecord", {"教育类型编码:", "教育类型名称:", "教育类型简称:"}},
        {"TAX008", "职称种类编码设置", "PostKindNo", "PostName", "PostCode", "StopUseState",
         "PostKindNo,PostName,PostCode,StopUseState,ListSn", "PostName,PostCode", "TAX008",
         {"职称种类编码:", "职称种类名称:", "职称种类简称:"}},
        HR_PLAIN("TAX032", "社会关系编码设置", "ConnectsNo", "ConnectsName", "ConnectsCode", "StopUseState", "社会关系"),
        HR_PLAIN("TAX033", "奖惩类别编码设置", "AwardPunishClsNo", "AwardPunishClsName", "AwardPunishClsCode",
                 "StopUseState", "奖惩类别"),
    };
    return tables;
}

#undef HR_PLAIN

// Linear search ignoring case, so "tax007" finds TAX007 too. The member forms dereference the
// result at once, so the codes they name must stay in the list.
const THrCodeTable* FindHrCodeTable(QStringView code)
{
    for (const THrCodeTable& t : HrCodeTables())
        if (code.compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Static because the constructor calls it to feed the base class, before this object's own members
// exist. The code serves as table name and sequence key, while the bill kind may differ: TAX011 is
// saved under EmpCodeRecord.
TBillFormDescriptor THrCodeTableForm::Describe(const THrCodeTable& t)
{
    // The entry's strings are plain char pointers; column names and codes are ASCII and convert as
    // Latin-1, whereas the Chinese captions need fromUtf8.
    TBillFormDescriptor d;
    const QString code = QString::fromLatin1(t.code);
    d.SequenceKey = code;
    d.BillKind = QString::fromLatin1(t.billKind);
    // Rows go by their number, which is unique and never changes.
    d.KeyField = d.BillNoField = QString::fromLatin1(t.noField);
    d.Master = {code, QStringLiteral("SELECT * FROM ") + code, QString::fromLatin1(t.written), QStringLiteral("ListSn")};
    return d;
}

// The last option passed to the base is true only when the in-use column is StopUseState, so it is
// false for TAX016 with its Start1State. QByteArray makes this a comparison of text, not of
// pointers.
THrCodeTableForm::THrCodeTableForm(const THrCodeTable& t, QWidget* parent)
    : TConfigCodeTableForm(Describe(t),
                           {QString::fromLatin1(t.nameField), QString::fromLatin1(t.unique), false,
                            QByteArray(t.useField) == "StopUseState"},
                           parent),
      m_table(t)
{
    const QString code = QString::fromLatin1(t.code);
    setObjectName(code + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(t.caption));
    DictionaryName = code;
    const QString no = QString::fromLatin1(t.noField), name = QString::fromLatin1(t.nameField),
                  shortName = QString::fromLatin1(t.shortField);
    // Drops the last character, the colon: "民族编码:" becomes "民族编码". Each caption in the list must
    // therefore end in exactly one colon.
    const auto bare = [](const char* caption) { return QString::fromUtf8(caption).chopped(1); };
    Labels = {{no, bare(t.captions[0])}, {name, bare(t.captions[1])}, {shortName, bare(t.captions[2])},
              {QString::fromLatin1(t.useField), QStringLiteral("启用")}, {QStringLiteral("ListSn"), QStringLiteral("显示序号")}};
    // The number is the row's key, so it is shown but cannot be typed.
    MasterEdit(no, bare(t.captions[0]))->setEnabled(false);
    MasterEdit(name, bare(t.captions[1]));
    MasterEdit(shortName, bare(t.captions[2]));
    // The boxes keep the colon in their captions. Their object names must match those in
    // GetQueryCondition.
    QNo = AddConditionBox(QStringLiteral("QNo"), QString::fromUtf8(t.captions[0]));
    QName = AddConditionBox(QStringLiteral("QName"), QString::fromUtf8(t.captions[1]));
    QShort = AddConditionBox(QStringLiteral("QShort"), QString::fromUtf8(t.captions[2]));
}

// Names without an action on this form are skipped. The hidden tag is set along with the
// visibility, so code that retags all actions, as SetPope of the posts form does, must call this
// again afterwards.
void THrCodeTableForm::KeepHidden(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setTag(TagHidden);
            a->setVisible(false);
        }
}

// Hides both the dataset's field and the columns a grid may already have built from it. Every
// column bound to the field is hidden, and a missing field or grid is tolerated.
void THrCodeTableForm::HideResultColumn(const QString& field)
{
    if (TField* f = datasetResult.FindField(field)) f->SetVisible(false);
    if (!ResultGrid()) return;
    TDBGridColumns& columns = ResultGrid()->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName().compare(field, Qt::CaseInsensitive) == 0) columns[i].SetVisible(false);
}

// The flag is set after the base has prepared the row. Despite the name StopUseState, true means
// in use, as its label "启用" says.
void THrCodeTableForm::InitNewRecord()
{
    TConfigCodeTableForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QString::fromLatin1(m_table.useField))) f->SetValue(true);
}

// Lists all rows on the first show; a result that is already open is kept, with its condition.
void THrCodeTableForm::FormShow()
{
    TConfigCodeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// The number must match exactly, while name and short code are compared with "like".
TSqlCondition THrCodeTableForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(
        *this, {{QString::fromLatin1(m_table.noField), QStringLiteral("="), QStringLiteral("QNo")},
                {QString::fromLatin1(m_table.nameField), QStringLiteral("like"), QStringLiteral("QName")},
                {QString::fromLatin1(m_table.shortField), QStringLiteral("like"), QStringLiteral("QShort")}});
}

} // namespace orvia::modules::organisation
