#include "modules/customers/classes/TUnitClassAssignForm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/classes/TUnitClassDialog.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/units/TUnitRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// "/行业/制造/" as "行业:制造".
QString classText(const QString& namePath)
{
    QString t = namePath.trimmed();
    if (t.startsWith(u'/')) t.remove(0, 1);
    if (t.endsWith(u'/')) t.chop(1);
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 0) t[slash] = u':';
    return t;
}

QString messageOf(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

} // namespace

TUnitClassAssignForm::TUnitClassAssignForm(TClassVariant variant, QWidget* parent) : TStandRelatFrom(parent), m_variant(variant)
{
    auto* top = new QVBoxLayout(RelatTopPanel);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("名称:"), RelatTopPanel));
    Name = new QLineEdit(RelatTopPanel);
    Name->setObjectName(QStringLiteral("Name"));
    filter->addWidget(Name);
    filter->addWidget(new QLabel(QStringLiteral("简称:"), RelatTopPanel));
    CodeEdit = new QLineEdit(RelatTopPanel);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    filter->addWidget(CodeEdit);
    Query = new QPushButton(QStringLiteral("查询"), RelatTopPanel);
    Query->setObjectName(QStringLiteral("Query"));
    filter->addWidget(Query);
    filter->addStretch();
    top->addLayout(filter);
    ClassPanel = new QWidget(RelatTopPanel);
    ClassPanel->setObjectName(QStringLiteral("ClassPanel"));
    auto* classes = new QHBoxLayout(ClassPanel);
    classes->setContentsMargins(0, 0, 0, 0);
    BtnCustClsDisp = new QPushButton(QStringLiteral("选择分类"), ClassPanel);
    BtnCustClsDisp->setObjectName(QStringLiteral("BtnCustClsDisp"));
    classes->addWidget(BtnCustClsDisp);
    ChosenClasses = new QPlainTextEdit(ClassPanel);
    ChosenClasses->setObjectName(QStringLiteral("ChosenClasses"));
    ChosenClasses->setReadOnly(true);
    ChosenClasses->setMaximumHeight(60);
    classes->addWidget(ChosenClasses, 1);
    top->addWidget(ClassPanel);
    ClassPanel->hide();
    connect(Query, &QPushButton::clicked, this, [this] { FilterCandidates(true); });
    connect(BtnCustClsDisp, &QPushButton::clicked, this, [this] { BtnCustClsDispClick(); });
    // The candidates' remark column shows the unit's classes.
    AllDataSet.AfterOpen.add([this](TDataSet& rows) {
        TField* memo = rows.FindField(QStringLiteral("Memo"));
        if (!memo) return;
        memo->SetDisplayLabel(QStringLiteral("分类"));
        memo->OnGetText.add([this](TField& f, QString& text, bool) {
            if (TField* unit = f.DataSet()->FindField(QStringLiteral("CAUnitNo"))) text = m_classTexts.value(unit->AsString().trimmed());
        });
    });
}

void TUnitClassAssignForm::FormCreate()
{
    auto* left = findChild<QWidget*>(QStringLiteral("MainLeftPanel"));
    if (DataModule() && left) {
        TreeCust = new TClassCheckTree(DataModule()->DBConn, m_variant, left);
        TreeCust->setObjectName(QStringLiteral("TreeCust"));
        TreeCust->setHeaderLabel(suppliers() ? QStringLiteral("供应商分类导航") : QStringLiteral("客户分类导航"));
        TreeCust->setHeaderHidden(false);
        qobject_cast<QVBoxLayout*>(left->layout())->insertWidget(0, TreeCust);
        connect(TreeCust, &TClassCheckTree::ChecksChanged, this, [this] {
            if (AllDataSet.Connection()) LoadLists(View);
        });
    }
    loadClassTexts();
    TStandRelatFrom::FormCreate();
}

void TUnitClassAssignForm::loadClassTexts()
{
    m_classTexts.clear();
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn,
                                suppliers() ? QStringLiteral("SELECT L.SplNo, C.NamePath FROM TAF041 L INNER JOIN TAF040 C ON C.SplClsNo = L.SplClsNo "
                                                             "ORDER BY L.SplNo, C.NamePath")
                                            : QStringLiteral("SELECT L.CustNo, C.ClsNamePath FROM TAD010 L INNER JOIN TAD011 C ON C.CustClsNo = L.CustClsNo "
                                                             "ORDER BY L.CustNo, C.ClsNamePath"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QString& text = m_classTexts[rows->Fields(0).AsString().trimmed()];
        if (!text.isEmpty()) text += u';';
        text += classText(rows->Fields(1).AsString());
    }
}

QString TUnitClassAssignForm::GetSourceSQL()
{
    return QStringLiteral("SELECT CAUnitNo, CAUnitCode, CAUnitNm, Memo FROM TAF071 WHERE CAUnitTypeNo <> %1 AND StopUseState = 1")
        .arg(suppliers() ? 1 : 2);
}

QString TUnitClassAssignForm::GetRelationWhere()
{
    if (!TreeCust || !TreeCust->HasChecked()) return QStringLiteral("(1=1)");
    return QStringLiteral("(") + TreeCust->Condition().LiteralText() + u')';
}

QString TUnitClassAssignForm::chosenClassTerm(bool with) const
{
    if (!suppliers()) return {};
    QString out;
    for (const QString& c : m_chosen)
        out += QStringLiteral(" and CAUnitNo %1 (SELECT SplNo FROM TAF041 WHERE SplClsNo IN (SELECT SplClsNo FROM TAF040 WHERE NoPath LIKE %2 ESCAPE '\\'))")
                   .arg(with ? QStringLiteral("IN") : QStringLiteral("NOT IN"),
                        sql::quotedLiteral(QStringLiteral("%/") + TNavigateTreeView::LikePrefixPattern(c + u'/')));
    return out;
}

QString TUnitClassAssignForm::GetSelectedWhere()
{
    if (Mode != 1) return QStringLiteral("1=2");
    return u'(' + GetRelationWhere() + QStringLiteral(") and 1=1") + chosenClassTerm(true);
}

QString TUnitClassAssignForm::GetCandidateWhere()
{
    QString c = u'(' + GetRelationWhere() + QStringLiteral(") and 1=1") + chosenClassTerm(false);
    if (Mode == 1 && SelDataSet.Active() && !SelDataSet.IsEmpty()) {
        // The chosen units never stand among the candidates.
        QStringList keys;
        for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next())
            keys << sql::quotedLiteral(SelDataSet.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed());
        c += QStringLiteral(" and CAUnitNo NOT IN (") + keys.join(u',') + u')';
    }
    return c;
}

QString TUnitClassAssignForm::GetCandidateFilter() { return UnitNameCodeFilter(Name->text(), CodeEdit->text()); }

void TUnitClassAssignForm::ActEditExecute()
{
    forgetChoice();
    TStandRelatFrom::ActEditExecute();
    m_classEdit = true;
    ClassPanel->show();
    BtnCustClsDispClick();
}

void TUnitClassAssignForm::ActUnEditExecute()
{
    // The chosen units then lose every class.
    forgetChoice();
    m_classEdit = false;
    TStandRelatFrom::ActUnEditExecute();
    ClassPanel->setVisible(suppliers());
}

void TUnitClassAssignForm::ActCancelExecute()
{
    forgetChoice();
    m_classEdit = false;
    TStandRelatFrom::ActCancelExecute();
    ClassPanel->hide();
}

void TUnitClassAssignForm::forgetChoice()
{
    m_chosen.clear();
    ChosenClasses->clear();
}

void TUnitClassAssignForm::BtnCustClsDispClick()
{
    TUnitClassDialog dialog(DataModule()->DBConn, suppliers(), this, false);
    dialog.setWindowTitle(QStringLiteral("选择分类窗"));
    bool accepted = false;
    connect(dialog.btnYes, &QPushButton::clicked, &dialog, [&] {
        accepted = true;
        dialog.CloseConfirmed = true;
        dialog.setModalResult(mrOk);
        dialog.close();
    });
    if (runClassDialog) runClassDialog(dialog);
    else dialog.ShowModal();
    if (!accepted) {
        ActCancelExecute();
        return;
    }
    const QStringList before = m_chosen;
    m_chosen = dialog.CheckedClasses();
    QStringList lines;
    for (QTreeWidgetItem* item : dialog.CheckedItems()) {
        QStringList names;
        for (QTreeWidgetItem* up = item; up; up = up->parent()) names.prepend(up->data(0, Qt::UserRole + 1).toString());
        lines << names.first() + u':' + names.mid(1).join(u'/');
    }
    ChosenClasses->setPlainText(lines.join(u'\n'));
    // The supplier form offers only the suppliers without the chosen classes.
    if (suppliers() && before != m_chosen) {
        LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhere());
        LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, QStringLiteral("1=2"));
        clearKeyLists();
        FilterCandidates(true);
    }
}

bool TUnitClassAssignForm::SaveRelation()
{
    QStringList units;
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) units << SelDataSet.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    if (units.isEmpty()) {
        messageBox(this, suppliers() ? QStringLiteral("未选择需要设置的供应商") : QStringLiteral("未选择需要设置的客户"), QStringLiteral("提示！"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TADOConnection& c = DataModule()->DBConn;
    const QString classes = m_classEdit ? m_chosen.join(u',') : QString();
    try {
        WaitCursor wait;
        TOperationScope scope(c, TOperation::OfBill(UnitFormKind, 203, {}));
        TUnitRule::WriteUnitClasses(c, units, suppliers() ? QStringLiteral("-1") : classes, suppliers() ? classes : QStringLiteral("-1"), 1);
        scope.commit();
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("设置失败!\n") + messageOf(e), QStringLiteral("提示！"), MB_OK | MB_ICONERROR);
        return false;
    }
    messageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    // The tree shows what was just given.
    if (TreeCust) {
        {
            const QSignalBlocker quiet(TreeCust);
            TreeCust->Reload();
        }
        for (const QString& cls : m_chosen) TreeCust->SetClassChecked(cls, true);
    }
    forgetChoice();
    m_classEdit = false;
    loadClassTexts();
    ClassPanel->hide();
    return true;
}

TTAF071_CustClsDispForm::TTAF071_CustClsDispForm(QWidget* parent) : TUnitClassAssignForm(TClassVariant::Customers, parent)
{
    setObjectName(QStringLiteral("TAF071_CustClsDispForm"));
    setWindowTitle(QStringLiteral("客户分类设置"));
}

TTAF071_ProForm::TTAF071_ProForm(QWidget* parent) : TUnitClassAssignForm(TClassVariant::Suppliers, parent)
{
    setObjectName(QStringLiteral("TAF071_ProForm"));
    setWindowTitle(QStringLiteral("供应商分类设置"));
}

} // namespace orvia::modules::customers
