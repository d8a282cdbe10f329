/*
 * Adds or edits one facility class, a row of TDG002. PrepareNew or PrepareEdit has to run before
 * the dialog is used, because they set the mode and class number on which Save depends. The chosen
 * parent node determines the kind and, for a new class, a proposed order number. Save checks the
 * input, then writes the row and the tree paths within one operation scope. It returns an empty
 * text on success and otherwise the refusal it has already shown.
 */
#include "modules/facilities/kinds/TKindClsFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TConditionRows.h"
#include "modules/facilities/registration/TTDG008Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

constexpr int ClassObject = 20203;

} // namespace

TKindClsFrm::TKindClsFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TKindClsFrm"));
    setWindowTitle(QStringLiteral("分类设置 编辑窗"));
    LabelCaption()->setText(windowTitle());
    new QFormLayout(ClientArea());
    TConditionRows rows(*ClientArea());
    m_parent = rows.Lookup("ParentClsNo", "TDG002_Kind", "上级分类:");
    m_name = rows.Edit("KindClstName", "分类名称:");
    m_code = rows.Edit("KindClstCode", "分类简称:");
    m_order = rows.Edit("ListSn", "显示序号:");
    m_order->setPlaceholderText(QStringLiteral("请输入数字"));
    connect(m_parent, &TvqLookUpComboBox2::VQOnChange, this, [this] { parentChanged(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        // A refusal leaves the dialog open with the input as typed, so it can be corrected and
        // saved again.
        if (Save().isEmpty()) setModalResult(mrOk);
    });
    resize(331, 414);
}

// Either a class number, or "Kind" followed by a kind number when the class is to stand directly
// under its kind; empty when nothing is chosen.
QString TKindClsFrm::node() const { return m_parent->Value().trimmed(); }

void TKindClsFrm::PrepareNew(const QString& parentNode)
{
    // Set before the parent is, since a change of the parent runs parentChanged, which proposes an
    // order number only in this mode.
    m_mode = Mode::New;
    // A number left from an earlier edit would exempt that class from the duplicate checks in
    // Save.
    m_cls.clear();
    // The tree as it stands now, the classes added since included.
    m_parent->RefreshItems(false);
    m_parent->SetValue(parentNode.trimmed());
    // Called directly so that the kind and order number are worked out even if setting the value
    // raises no change, as when the same parent is chosen again.
    parentChanged();
}

void TKindClsFrm::PrepareEdit(const QString& classNo)
{
    // With this mode set first, filling in the parent cannot replace the stored order number by a
    // proposed one.
    m_mode = Mode::Edit;
    m_cls = classNo.trimmed();
    if (!DataModule()) return;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT EstablishmentKindNo, ParentClsNo, EstablishmentClsName, EstablishmentClsCode, ListSn FROM TDG002 "
                                              "WHERE EstablishmentClsNo = :Cls"),
                               {{field("Cls"), Variant(m_cls)}});
    if (row->IsEmpty()) return;
    m_kind = row->Fields(0).AsString().trimmed();
    m_parent->RefreshItems(false);
    const QString parent = row->Fields(1).AsString().trimmed();
    // A class directly under its kind has no parent in the table, but the lookup knows the kind as
    // a node of its own. With kind 05 and no parent the value becomes "Kind05"; Save turns it back
    // into a null parent.
    m_parent->SetValue(parent.isEmpty() ? QStringLiteral("Kind") + m_kind : parent);
    m_name->setText(row->Fields(2).AsString().trimmed());
    m_code->setText(row->Fields(3).AsString().trimmed());
    m_order->setText(row->Fields(4).AsString().trimmed());
}

// An empty choice leaves the former kind in place; Save tests the node as well as the kind, so
// that leftover is not written.
void TKindClsFrm::parentChanged()
{
    if (!DataModule() || node().isEmpty()) return;
    m_kind = TTDG008Rule::KindOfNode(DataModule()->DBConn, node());
    if (m_mode == Mode::New) suggestListSn();
}

// Proposes the number of classes already under the same parent plus one: with three there, the
// field shows 4. It is only a proposal and can be overtyped. Directly under a kind, the classes
// are found by kind number and a null or empty parent, as the "Kind" node is not stored as a
// parent. That branch uses m_kind, so parentChanged sets it beforehand.
void TKindClsFrm::suggestListSn()
{
    const bool underKind = node().startsWith(QStringLiteral("Kind"));
    auto count = bills::openRows(DataModule()->DBConn,
                                 underKind ? QStringLiteral("SELECT COUNT(*) FROM TDG002 WHERE EstablishmentKindNo = :Key AND COALESCE(ParentClsNo, '') = ''")
                                           : QStringLiteral("SELECT COUNT(*) FROM TDG002 WHERE ParentClsNo = :Key"),
                                 {{field("Key"), Variant(underKind ? m_kind : node())}});
    // COUNT gives one row even when nothing matches, so the field can be read without a test and
    // the first class gets 1.
    m_order->setText(QString::number(count->Fields(0).AsInteger() + 1));
}

QString TKindClsFrm::Save()
{
    // Returns the text it shows, so each check can refuse in a single return statement and the
    // caller still sees a non-empty result.
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    if (!DataModule()) return refuse(QStringLiteral("保存失败！"));
    TADOConnection& connection = DataModule()->DBConn;
    const QString name = m_name->text().trimmed();
    const QString code = m_code->text().trimmed();
    if (name.isEmpty()) return refuse(QStringLiteral("设施分类名称不能为空！"));
    if (code.isEmpty()) return refuse(QStringLiteral("设施分类简称不能为空！"));
    if (node().isEmpty() || m_kind.isEmpty()) return refuse(QStringLiteral("请选择上级分类！"));
    // Name and short name must each be unique within the whole kind, at all levels of its tree and
    // not just among the classes of one parent. The class's own number is left out, so an edit
    // that keeps its name passes. The column name is put into the statement as text because a
    // parameter cannot stand for a column; it comes only from the two literals here.
    for (const auto& [column, value, refusal] : {std::tuple{"EstablishmentClsName", name, "同一设施种类下分类名称不能重复！"},
                                                 {"EstablishmentClsCode", code, "同一设施种类下分类简称不能重复！"}}) {
        auto other = bills::openRows(connection,
                                     QStringLiteral("SELECT 1 FROM TDG002 WHERE EstablishmentKindNo = :Kind AND LTRIM(RTRIM(%1)) = :Value AND "
                                                    "EstablishmentClsNo <> :Own")
                                         .arg(QLatin1String(column)),
                                     {{field("Kind"), Variant(m_kind)}, {field("Value"), Variant(value)}, {field("Own"), Variant(m_cls)}});
        if (!other->IsEmpty()) return refuse(QString::fromUtf8(refusal));
    }
    const QString parent = node().startsWith(QStringLiteral("Kind")) ? QString() : node();
    // An empty box is stored as null, not as 0. The text is read as a double, so 2.5 reaches the
    // statement as 2.5 and can place a class between 2 and 3.
    const Variant order = m_order->text().trimmed().isEmpty() ? Variant::null() : Variant(m_order->text().trimmed().toDouble());
    try {
        // Drawn before the operation scope opens. If the save then fails the mode is still New, so
        // the next try draws another number.
        if (m_mode == Mode::New) m_cls = TBillNumber(&connection, QStringLiteral("TDG002"), 2).DrawSequence(1).front().toString().trimmed();
        TOperationScope scope(connection, TOperation::OfObject(ClassObject, m_mode == Mode::New ? 201 : 203));
        if (m_mode == Mode::New) {
            // Receives the node as chosen, with its "Kind" prefix if it has one, and not the
            // emptied parent used for the insert. It runs before the insert so that an error it
            // raises keeps the row from being written.
            bills::callProcedure(connection, QStringLiteral("FacilityClassCheck;1"), {{field("@Parent"), Variant(node())}});
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TDG002 (EstablishmentKindNo, EstablishmentClsNo, EstablishmentClsCode, EstablishmentClsName, ParentClsNo, "
                                          "StartState, ListSn) VALUES (:Kind, :Cls, :Code, :Name, :Parent, 1, :Order)"),
                           {{field("Kind"), Variant(m_kind)}, {field("Cls"), Variant(m_cls)}, {field("Code"), Variant(code)}, {field("Name"), Variant(name)},
                            {field("Parent"), parent.isEmpty() ? Variant::null() : Variant(parent)}, {field("Order"), order}});
        } else {
            bills::execute(connection,
                           QStringLiteral("UPDATE TDG002 SET EstablishmentClsCode = :Code, EstablishmentClsName = :Name, ParentClsNo = :Parent, StartState = 1, "
                                          "ListSn = :Order WHERE EstablishmentClsNo = :Cls"),
                           {{field("Code"), Variant(code)}, {field("Name"), Variant(name)},
                            {field("Parent"), parent.isEmpty() ? Variant::null() : Variant(parent)}, {field("Order"), order}, {field("Cls"), Variant(m_cls)}});
        }
        // Its paths and those of the classes below it; a move below itself is refused.
        ExecUpdateTreePath(QStringLiteral("TDG002"), field("EstablishmentClsNo"), Variant(m_cls), field("EstablishmentClsName"), field("ParentClsNo"),
                           field("NoPath"), field("NamePath"), QString(), &connection);
        // Comes last so that an exception from the check, the row or the path update leaves the
        // scope uncommitted; a row without its matching paths would not fit the tree.
        scope.commit();
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("保存失败！") + QString::fromUtf8(e.what()));
    }
    return {};
}

} // namespace orvia::modules::facilities
