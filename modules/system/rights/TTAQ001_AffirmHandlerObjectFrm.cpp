/*
 * Shows the operators and objects of a pending rights setting and lets either be chosen again
 * before the user accepts. Prepare turns the incoming comma lists into m_operators and m_objects,
 * which hold the answer; the two datasets are display copies, refilled from those lists by
 * showOperators and showObjects after every change. AffirmHandlerObject runs the whole exchange
 * and copies the results back only on OK. The data module has to be set before Prepare, because
 * both refills read through it.
 */
#include "modules/system/rights/TTAQ001_AffirmHandlerObjectFrm.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "modules/system/rights/FormQueries.h"
#include "modules/system/rights/OperatorChooser.h"
#include "modules/system/rights/OperatorRows.h"
#include "modules/system/rights/TTAQ001_SelectHandlerObjectSingleForm.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Keeps the items that parse as integers, trimmed, in order of first appearance: " 5,abc,7,5"
// gives 5 and 7. Duplicates are compared as text, so "05" and "5" would both stay.
QStringList numbers(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (bool ok = false; item.trimmed().toInt(&ok), ok && !out.contains(item.trimmed())) out << item.trimmed();
    return out;
}

// Matches the field name exactly, including case; a field without a column is passed over
// silently.
void title(TDBGrid* grid, const char* field, const char* caption)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn& c = grid->Columns()[i];
        if (c.FieldName() == QLatin1String(field)) c.SetTitle(QString::fromUtf8(caption));
    }
}

} // namespace

TTAQ001_AffirmHandlerObjectFrm::TTAQ001_AffirmHandlerObjectFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_AffirmHandlerObjectFrm"));
    setCaption(QStringLiteral("确认"));
    resize(620, 420);
    auto* layout = new QVBoxLayout(this);
    PanApplyName = new QWidget(this);
    PanApplyName->setObjectName(QStringLiteral("PanApplyName"));
    auto* nameRow = new QHBoxLayout(PanApplyName);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(new QLabel(QStringLiteral("申请名称:"), PanApplyName));
    EditApplyName1 = new QLineEdit(PanApplyName);
    EditApplyName1->setObjectName(QStringLiteral("EditApplyName1"));
    nameRow->addWidget(EditApplyName1, 1);
    layout->addWidget(PanApplyName);
    auto* body = new QHBoxLayout;
    GridHandler = new TDBGrid(this);
    GridHandler->setObjectName(QStringLiteral("GridHandler"));
    GridHandler->SetReadOnly(true);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("对象名称 :"), this));
    GridObject = new TDBGrid(this);
    GridObject->setObjectName(QStringLiteral("GridObject"));
    GridObject->SetReadOnly(true);
    right->addWidget(GridObject, 1);
    body->addWidget(GridHandler, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The order of this table matters: the connections below address the buttons by position,
    // made[0] to made[3].
    const struct {
        const char* name;
        const char* caption;
    } bar[] = {{"BtnSelectObject", "选择对象"}, {"BtnSelectHandler", "选择操作者"}, {"btnOK", "确定"}, {"BtnCancel", "退出"}};
    QList<QPushButton*> made;
    for (const auto& b : bar) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        buttons->addWidget(button);
        made << button;
    }
    layout->addLayout(buttons);
    connect(made[0], &QPushButton::clicked, this, [this] { SelectObjects(); });
    connect(made[1], &QPushButton::clicked, this, [this] { SelectOperators(); });
    connect(made[2], &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(made[3], &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });

    // Both datasets get their fields before a grid is attached to them, and Initialize runs last,
    // when widgets and data exist.
    CreateOperatorRows(DataSetHandler);
    DataSetObject.FieldDefs().Add(QStringLiteral("ID"), ftString, 20);
    DataSetObject.FieldDefs().Add(QStringLiteral("Name"), ftString, 100);
    DataSetObject.CreateDataSet();
    GridHandler->SetDataSet(&DataSetHandler);
    GridObject->SetDataSet(&DataSetObject);
    Initialize();
}

void TTAQ001_AffirmHandlerObjectFrm::Prepare(const QString& applyName, const QString& operators, const QString& objects,
                                             const QString& mode, bool singleObject)
{
    m_mode = mode;
    m_single = singleObject;
    EditApplyName1->setText(applyName);
    // Only "Apply" offers the name for editing. In other modes, "CopyApply" included, the hidden
    // edit still carries the name that was passed in, and ApplyName returns it trimmed.
    PanApplyName->setVisible(mode == u"Apply");
    m_operators = numbers(operators);
    m_objects = numbers(objects);
    showOperators();
    showObjects();
}

QString TTAQ001_AffirmHandlerObjectFrm::ApplyName() const { return EditApplyName1->text().trimmed(); }

void TTAQ001_AffirmHandlerObjectFrm::showOperators()
{
    // Rebuilds the rows from m_operators, so a changed list becomes visible only through this
    // call. The ID column stays in the data but is hidden from the user.
    FillOperatorRows(DataModule(), m_operators, DataSetHandler);
    title(GridHandler, "Name", "操作者");
    title(GridHandler, "deptnm", "部门");
    for (int i = 0; i < GridHandler->Columns().Count(); ++i)
        if (GridHandler->Columns()[i].FieldName() == u"ID") GridHandler->Columns()[i].SetVisible(false);
}

void TTAQ001_AffirmHandlerObjectFrm::showObjects()
{
    // Controls are disabled while the rows are replaced so that the grid does not follow each
    // append; they must be enabled again at the end.
    DataSetObject.DisableControls();
    DataSetObject.EmptyDataSet();
    // An empty list skips the query, as there would be nothing to put after IN, and leaves the
    // grid empty.
    if (!m_objects.isEmpty()) {
        TADODataSet rows;
        OpenCondition(rows, DataModule(),
                      TSqlCondition(QStringLiteral("Ob"))
                          .sql(QStringLiteral("SELECT DISTINCT ObjectNo, ObjectName FROM VAS030_01 WHERE StopUseState = 1 "
                                              "AND ObjectNo IN "))
                          .valueList(m_objects));
        // The names are collected by number first because the query returns rows in no promised
        // order. DISTINCT covers number and name together, so a number with two names yields two
        // rows and the last one read wins.
        QHash<QString, QString> names;
        for (rows.First(); !rows.Eof(); rows.Next())
            names.insert(FieldText(rows, "ObjectNo"), ReplaceIndividuationNames(FieldText(rows, "ObjectName")));
        // Walking m_objects shows the objects in the order chosen: for "9,4" object 9 comes first.
        // A number the query did not return gets no row, while m_objects keeps it.
        for (const QString& o : m_objects)
            if (names.contains(o)) DataSetObject.AppendRecord({o, names.value(o)});
    }
    DataSetObject.First();
    DataSetObject.EnableControls();
    title(GridObject, "Name", "对象名称");
    for (int i = 0; i < GridObject->Columns().Count(); ++i)
        if (GridObject->Columns()[i].FieldName() == u"ID") GridObject->Columns()[i].SetVisible(false);
}

bool TTAQ001_AffirmHandlerObjectFrm::SelectOperators()
{
    OperatorChoice choice;
    choice.preset = m_operators;
    const std::optional<QStringList> chosen = ChooseOperators(this, DataModule(), choice);
    // No value means the choice was cancelled and the list stays as it was. An empty list that was
    // returned is a valid choice and clears the operators, unlike in SelectObjects.
    if (!chosen) return false;
    m_operators = *chosen;
    showOperators();
    return true;
}

bool TTAQ001_AffirmHandlerObjectFrm::SelectObjects()
{
    std::unique_ptr<TTAQ001_SelectHandlerObjectForm> dialog;
    {
        // The wait cursor lives only in this block, so it covers building and loading the dialog
        // and is gone before the dialog is shown.
        WaitCursor wait;
        dialog = m_single ? std::make_unique<TTAQ001_SelectHandlerObjectSingleForm>(this)
                          : std::make_unique<TTAQ001_SelectHandlerObjectForm>(this);
        dialog->setWindowFlags(Qt::Dialog);
        dialog->setDataModule(DataModule());
        if (m_single) dialog->resize(600, dialog->height());
        // One object is chosen among the systems the operator administers, unless he applies for it.
        dialog->SetSystemsLimited(m_single && m_mode != u"Apply" && m_mode != u"CopyApply");
        dialog->Init(DataModule() ? DataModule()->ProductNoList : QString(), QString(), m_objects);
    }
    // Accepting with nothing selected counts as cancelling, so this dialog cannot empty the object
    // list.
    if (dialog->ShowModal() != mrOk || dialog->Values().isEmpty()) return false;
    m_objects = numbers(dialog->Values());
    showObjects();
    return true;
}

QString TTAQ001_AffirmHandlerObjectFrm::ObjectNames()
{
    QStringList out;
    // Reads the names by moving the dataset's own cursor, then returns to the first row; the
    // grid's current row is therefore reset by this call.
    for (DataSetObject.First(); !DataSetObject.Eof(); DataSetObject.Next()) out << FieldText(DataSetObject, "Name");
    DataSetObject.First();
    return out.join(u',');
}

bool AffirmHandlerObject(QWidget* parent, TvqDM* dataModule, QString& applyName, QString& operators, QString& objects,
                         QString& objectNames, const QString& mode, bool singleObject)
{
    TTAQ001_AffirmHandlerObjectFrm form(parent);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(dataModule);
    form.Prepare(applyName, operators, objects, mode, singleObject);
    // On any result but OK the caller's four strings stay untouched. On OK the lists come back
    // normalised, so operators passed as "3, 3,x" return as "3" even if nothing was chosen again.
    if (form.ShowModal() != mrOk) return false;
    applyName = form.ApplyName();
    operators = form.Operators();
    objects = form.Objects();
    objectNames = form.ObjectNames();
    return true;
}

} // namespace orvia::modules::system
