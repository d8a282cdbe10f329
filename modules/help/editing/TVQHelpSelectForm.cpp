/*
 * Lets the user settle help rows whose name fits several dictionary entries. The left list picks a
 * row, the right pane shows its candidates, and SelectPhrase writes the chosen number straight
 * into the caller's row. The rows are held as pointers and must outlive their use here, while the
 * dictionary is a list of the window's own. SetHelpRows and SetDictionary may come in either
 * order, since each redraws the candidates.
 */
#include "modules/help/editing/TVQHelpSelectForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

TVQHelpSelectForm::TVQHelpSelectForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpSelectForm"));
    setCaption(QStringLiteral("字典选择窗"));
    setWindowFlag(Qt::Window);
    resize(560, 400);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("帮助名称"), this));
    ResultGrid = new QListWidget(this);
    left->addWidget(ResultGrid, 1);
    body->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("待匹配字典列表"), this));
    HelpText = new QTextEdit(this);
    HelpText->setReadOnly(true);
    right->addWidget(HelpText, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnPost = new QPushButton(QStringLiteral("确定"), this);
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnPost, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ResultGrid, &QListWidget::currentRowChanged, this, [this] { showCandidates(); });
}

void TVQHelpSelectForm::SetHelpRows(const QList<HelpEditRow*>& rows)
{
    // Set before the list is cleared, because changes of its current row call showCandidates,
    // which indexes m_rows.
    m_rows = rows;
    ResultGrid->clear();
    for (const HelpEditRow* r : rows) ResultGrid->addItem(r->helpName);
    if (!rows.isEmpty()) ResultGrid->setCurrentRow(0);
    showCandidates();
}

void TVQHelpSelectForm::SetDictionary(const QList<THelpPhrase>& dictionary)
{
    m_dictionary = dictionary;
    showCandidates();
}

// Names must match exactly, case included. The result keeps the dictionary's order, and that
// position is the index SelectPhrase expects.
QList<THelpPhrase> TVQHelpSelectForm::Candidates() const
{
    const int row = ResultGrid->currentRow();
    QList<THelpPhrase> out;
    if (row < 0 || row >= m_rows.size()) return out;
    for (const THelpPhrase& p : m_dictionary)
        if (p.name == m_rows[row]->helpName) out << p;
    return out;
}

void TVQHelpSelectForm::showCandidates()
{
    HelpText->clear();
    const int row = ResultGrid->currentRow();
    if (row < 0 || row >= m_rows.size()) return;
    QString html;
    for (const THelpPhrase& p : Candidates()) {
        const bool chosen = p.phraseNo == m_rows[row]->helpPhraseNo;
        // All three values go in with one arg call, so a %1 inside an entry's text is left alone;
        // escaping keeps its < and & from being read as markup.
        html += QStringLiteral("<p style=\"color:%1\">%2%3</p>")
                    .arg(chosen ? QStringLiteral("red") : QStringLiteral("black"), chosen ? QStringLiteral("[已选]") : QStringLiteral("[待选]"),
                         p.text.toHtmlEscaped());
    }
    HelpText->setHtml(html);
}

// Position 1 of three candidates links the second. The link is written at once, not on 确定, and the
// redraw moves the red mark; an index out of range changes nothing.
void TVQHelpSelectForm::SelectPhrase(int candidate)
{
    const int row = ResultGrid->currentRow();
    const QList<THelpPhrase> candidates = Candidates();
    if (row < 0 || row >= m_rows.size() || candidate < 0 || candidate >= candidates.size()) return;
    m_rows[row]->helpPhraseNo = candidates[candidate].phraseNo;
    showCandidates();
}

} // namespace orvia::help
