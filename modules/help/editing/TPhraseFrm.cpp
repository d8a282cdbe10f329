/*
 * Moves help rows between an offered list and a chosen list for the class set by SetClass. Both
 * lists on screen are rebuilt by refresh from m_candidates and m_chosen, so the move methods
 * change m_chosen and then call it. m_chosen holds rows of every class, and moves touch those of
 * the current one. LoadCandidates empties m_chosen, so it has to come before CopyRows.
 */
#include "modules/help/editing/TPhraseFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::help {

TPhraseFrm::TPhraseFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PhraseFrm"));
    SetModalSize({520, 420});
    auto* row = new QHBoxLayout(ClientArea());
    // Builds a heading with a list under it and stores the list in the member passed by reference;
    // called once on each side of the button column.
    const auto list = [&](const char* heading, QListWidget*& grid) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromUtf8(heading), ClientArea()));
        grid = new QListWidget(ClientArea());
        box->addWidget(grid, 1);
        row->addLayout(box, 1);
    };
    list("待选列表", DBGridEh1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    const std::pair<const char*, void (TPhraseFrm::*)()> moves[] = {
        {">", &TPhraseFrm::ChooseCurrent}, {">>", &TPhraseFrm::ChooseAll}, {"<", &TPhraseFrm::RemoveCurrent}, {"<<", &TPhraseFrm::RemoveAll}};
    for (const auto& [caption, step] : moves) {
        auto* b = new QPushButton(QString::fromLatin1(caption), ClientArea());
        b->setFixedWidth(40);
        buttons->addWidget(b);
        // step is copied into the lambda because the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, step = step] { (this->*step)(); });
    }
    buttons->addStretch();
    row->addLayout(buttons);
    list("已选列表", DBGridEh2);
    btnCancel()->setText(QStringLiteral("取消"));
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (!m_confirmed.contains(m_class)) m_confirmed << m_class;
        setModalResult(mrOk);
    });
    connect(DBGridEh1, &QListWidget::itemDoubleClicked, this, [this] { ChooseCurrent(); });
    connect(DBGridEh2, &QListWidget::itemDoubleClicked, this, [this] { RemoveCurrent(); });
}

void TPhraseFrm::LoadCandidates(const QList<HelpEditRow>& rows)
{
    m_confirmed.clear();
    m_candidates = rows;
    m_chosen.clear();
    refresh();
}

void TPhraseFrm::CopyRows(const QList<HelpEditRow>& chosen)
{
    m_chosen = chosen;
    refresh();
}

void TPhraseFrm::SetClass(const QString& cls)
{
    m_class = cls;
    refresh();
}

QString TPhraseFrm::ChosenNames() const
{
    QStringList names;
    for (const HelpEditRow& r : m_chosen) names << r.helpName;
    return names.join(u',');
}

// A name chosen in the current class is left out of the offers; the same name chosen in another
// class does not hide it.
void TPhraseFrm::refresh()
{
    QStringList chosen;
    DBGridEh2->clear();
    for (const HelpEditRow& r : m_chosen)
        if (r.cls == m_class) {
            chosen << r.helpName;
            DBGridEh2->addItem(r.helpName);
        }
    // The position is kept, not the item: after row 2 is chosen, row 2 is the next candidate, so
    // repeated clicks walk down the list. With nothing current, -1 is bounded to 0.
    const int at = DBGridEh1->currentRow();
    DBGridEh1->clear();
    for (const HelpEditRow& r : m_candidates)
        if ((m_class.isEmpty() || r.cls == m_class) && !chosen.contains(r.helpName)) DBGridEh1->addItem(r.helpName);
    if (DBGridEh1->count() > 0) DBGridEh1->setCurrentRow(qBound(0, at, DBGridEh1->count() - 1));
}

void TPhraseFrm::ChooseCurrent()
{
    const QListWidgetItem* item = DBGridEh1->currentItem();
    if (!item) return;
    for (const HelpEditRow& r : m_candidates)
        if (r.cls == m_class && r.helpName == item->text()) {
            // A copy is numbered, so the candidate keeps its own listSn. The new number is the
            // highest of the class plus one: with 1 and 3 left after a removal, the next is 4.
            HelpEditRow chosen = r;
            int sn = 0;
            for (const HelpEditRow& c : m_chosen)
                if (c.cls == m_class) sn = qMax(sn, c.listSn);
            chosen.listSn = sn + 1;
            m_chosen << chosen;
            break;
        }
    refresh();
}

// Takes the first offer again and again, because refresh rebuilds the list after each choice; the
// rows are so numbered in the order shown.
void TPhraseFrm::ChooseAll()
{
    while (DBGridEh1->count() > 0) {
        DBGridEh1->setCurrentRow(0);
        ChooseCurrent();
    }
}

void TPhraseFrm::RemoveCurrent()
{
    const QListWidgetItem* item = DBGridEh2->currentItem();
    if (!item) return;
    // The name is copied first, as refresh deletes the list items.
    const QString name = item->text();
    m_chosen.removeIf([&](const HelpEditRow& r) { return r.cls == m_class && r.helpName == name; });
    refresh();
}

void TPhraseFrm::RemoveAll()
{
    m_chosen.removeIf([&](const HelpEditRow& r) { return r.cls == m_class; });
    refresh();
}

} // namespace orvia::help
