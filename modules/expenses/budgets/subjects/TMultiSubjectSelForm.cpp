/*
 * Builds the dialog that picks several subjects for one budget kind and checks the choice before
 * closing. Add, remove and filter actions go to the shared SubjectChoiceLists, whose Changed
 * signal drives the counter. In mode 1 a change of kind runs loadKindSubjects(), which replaces
 * the candidates and empties the choice; in mode 0 the candidates come through SetCandidates().
 * Set the mode and kind first, then the candidates where the caller supplies them, and the
 * selected ids last.
 */
#include "modules/expenses/budgets/subjects/TMultiSubjectSelForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/budgets/subjects/TTAC003SetRelevancySubjectDlg.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/ui/MessageBox.h"

#include <QTableWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

TMultiSubjectSelForm::TMultiSubjectSelForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("MultiSubjectSelForm"));
    setWindowTitle(QStringLiteral("选择科目"));
    // Disabled subjects are loaded too, so that a kind's linked subjects still appear after being
    // stopped and Confirm() can find their paths.
    m_all = loadSubjects(connection, false);
    auto* column = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("预算种类:"), ClientArea()));
    m_kind = new QComboBox(ClientArea());
    m_kind->setObjectName(QStringLiteral("BudgetKindNo"));
    top->addWidget(m_kind, 1);
    column->addLayout(top);

    auto* body = new QHBoxLayout;
    m_lists = new SubjectChoiceLists(ClientArea());
    body->addWidget(m_lists->UnSelGrid(), 1);
    auto* moves = new QVBoxLayout;
    // Creates one button of the middle column; the object name is set so that the button can be
    // found by it.
    auto button = [&](const char* name, const char* caption, auto work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, work);
        moves->addWidget(b);
    };
    button("btnAdd", "选择", [this] { m_lists->Add(m_lists->CurrentCandidate()); });
    button("btnAddAll", "全选", [this] { m_lists->AddAllShown(); });
    button("btnDelAll", "全删", [this] { m_lists->RemoveAll(); });
    button("btnDel", "删除", [this] { m_lists->Remove(m_lists->CurrentChosen()); });
    m_count = new QLabel(ClientArea());
    m_count->setObjectName(QStringLiteral("LabelSelCount"));
    moves->addWidget(m_count);
    moves->addStretch();
    body->addLayout(moves);
    body->addWidget(m_lists->SelGrid(), 1);
    column->addLayout(body, 1);

    m_filter = new QLineEdit(panButton());
    m_filter->setObjectName(QStringLiteral("EditFilter"));
    m_filter->setPlaceholderText(QStringLiteral("过滤:"));
    m_namePath = new QCheckBox(QStringLiteral("科目路径"), panButton());
    m_namePath->setObjectName(QStringLiteral("CKNamePath"));
    m_namePath->setToolTip(QStringLiteral("显示/隐藏科目路径"));
    // The filter controls go in front of the dialog's own buttons, which works only when that
    // panel has a horizontal layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(panButton()->layout())) {
        row->insertWidget(0, new QLabel(QStringLiteral("过滤:"), panButton()));
        row->insertWidget(1, m_filter);
        row->insertWidget(2, m_namePath);
    }
    connect(m_namePath, &QCheckBox::toggled, m_lists, &SubjectChoiceLists::SetShowNamePath);
    // Matches the typed text anywhere in the code or the name, regardless of case; the name path
    // is not searched, even while it is shown. The text is read at each refresh, so a change in
    // the edit only has to trigger Refresh().
    m_lists->SetCandidateFilter([this](const SubjectRow& s) {
        const QString typed = m_filter->text().trimmed().toUpper();
        return typed.isEmpty() || s.code.toUpper().contains(typed) || s.name.toUpper().contains(typed);
    });
    connect(m_filter, &QLineEdit::textChanged, m_lists, &SubjectChoiceLists::Refresh);
    connect(m_lists, &SubjectChoiceLists::Changed, this, [this] {
        const auto n = m_lists->GetSelectedIds().size();
        m_count->setText(n ? QString::number(n) : QString());
    });
    // In mode 0 the candidates belong to the caller, so a change of the box must not replace them.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mode == 1) loadKindSubjects();
    });
    connect(AddButton(QStringLiteral("btnAddSubject"), QStringLiteral("添加种类科目")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = AddKindSubjects(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = Confirm(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    // Fills the kind box with the empty entry selected. The mode is still 0, so no subjects are
    // loaded yet.
    SetBudgetKind({});
    SetKindMode(0);
    resize(820, 520);
}

void TMultiSubjectSelForm::SetKindMode(int mode)
{
    // Entering mode 1 reloads at once and so discards the current candidates and choice; entering
    // mode 0 leaves both lists as they are.
    m_mode = mode;
    m_kind->setEnabled(mode == 1);
    if (mode == 1) loadKindSubjects();
}

void TMultiSubjectSelForm::SetBudgetKind(const QString& kindNo, const QStringList& allowedKinds)
{
    // Refilling the box would otherwise fire currentIndexChanged and, in mode 1, load subjects for
    // passing selections. The load at the end then runs once, for the final kind.
    const QSignalBlocker quiet(m_kind);
    // The kind asked for is offered even if allowedKinds leaves it out, so that it can still be
    // shown. fillKinds() reads enabled kinds only.
    fillKinds(*m_kind, m_connection, [&](const QString& no) {
        return allowedKinds.isEmpty() || allowedKinds.contains(no, Qt::CaseInsensitive) || no.compare(kindNo.trimmed(), Qt::CaseInsensitive) == 0;
    });
    // findData() gives -1 for a kind that is not in the box; the maximum turns that into 0, the
    // empty entry.
    m_kind->setCurrentIndex(std::max(m_kind->findData(kindNo.trimmed()), 0));
    if (m_mode == 1) loadKindSubjects();
}

QString TMultiSubjectSelForm::BudgetKind() const { return m_kind->currentData().toString(); }

void TMultiSubjectSelForm::SetCandidates(std::vector<SubjectRow> rows)
{
    // Ignored in mode 1, where the list follows the kind box.
    if (m_mode == 0) m_lists->SetCandidates(std::move(rows));
}

// The outer loop runs over the linked ids, so candidates appear in the kind's stored order: links
// 7, 3 show as 7, 3 wherever they stand in m_all. Linked ids missing from m_all are left out, and
// without a kind both lists become empty.
void TMultiSubjectSelForm::loadKindSubjects()
{
    std::vector<SubjectRow> rows;
    if (const QString kind = BudgetKind(); !kind.isEmpty())
        for (const QString& id : kindSubjectIds(m_connection, kind))
            for (const SubjectRow& s : m_all)
                if (s.id.compare(id, Qt::CaseInsensitive) == 0) rows.push_back(s);
    m_filter->clear();
    m_lists->SetCandidates(std::move(rows));
}

QString TMultiSubjectSelForm::Confirm()
{
    const QStringList chosen = m_lists->GetSelectedIds();
    if (chosen.isEmpty()) return QStringLiteral("至少选择一个科目后再确定。");
    // Paths are looked up in m_all, not in the candidates. Choosing both "/A/" and "/A/B/" is
    // refused, while "/A/B/" and "/A/C/" may stand together.
    if (!firstRelatedPair(m_all, chosen).first.isEmpty()) return QStringLiteral("不能选择科目，已选科目中存在上下级关系！");
    setModalResult(mrOk);
    return {};
}

QString TMultiSubjectSelForm::AddKindSubjects()
{
    const QString kind = BudgetKind();
    if (kind.isEmpty()) return QStringLiteral("请选择您要设置的预算种类！");
    // Saved now because loadKindSubjects() below empties the choice.
    const QStringList remembered = m_lists->GetSelectedIds();
    const QStringList linked = kindSubjectIds(m_connection, kind);
    std::vector<SubjectRow> offered;
    for (const SubjectRow& s : loadSubjects(m_connection, true))
        if (!linked.contains(s.id, Qt::CaseInsensitive)) offered.push_back(s);

    TTAC003SetRelevancySubjectDlg dialog(m_connection, this);
    dialog.setWindowTitle(QStringLiteral("设置“%1”的支出科目").arg(m_kind->currentText()));
    dialog.SetCandidates(std::move(offered));
    dialog.SetBudgetKind(kind);
    // The offered subjects were worked out for this kind alone, so the kind must not be changed
    // inside the dialog.
    dialog.BudgetKindNo()->setEnabled(false);
    // The dialog offers only what the kind lacks, so nothing starts chosen.
    dialog.Lists().SetSelectedIds({});
    dialog.move(pos() + QPoint(80, 80));
    // Cancelling returns the same empty text as success, so no message is shown and nothing is
    // stored.
    if ((runSubjectDialog ? runSubjectDialog(dialog) : dialog.ShowModal()) != mrOk) return {};
    const QStringList added = dialog.GetSelectedIds();
    if (added.isEmpty()) return {};
    // The existing links are sent along with the new ones and placed first, so the list passed on
    // is the complete one in its old order with the additions at the end.
    setKindLinks(m_connection, kind, QStringLiteral("subjects"), {}, linked + added);
    loadKindSubjects();
    // Must follow the reload: ids are accepted only if they are among the candidates, and
    // remembered ones that are not linked to the kind drop out here.
    m_lists->SetSelectedIds(remembered);
    return {};
}

} // namespace orvia::modules::budgets
