/*
 * Asks which pages to print and hands the choice back as a first and a last page. Setup() has to
 * come before Execute(), since both the range check and GetRange() use the page count it stores.
 * Each way of closing runs through done(), which holds back an OK with a bad range, so GetRange()
 * is meant to be read after Execute() returned true.
 */
#include "framework/forms/print/TPageBetweenDlg.h"

#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvia {

namespace {

std::function<int(TPageBetweenDlg&)>& runner()
{
    static std::function<int(TPageBetweenDlg&)> r;
    return r;
}

// Empty text converts to 0, which rangeValid() then rejects as a first page.
int boxNumber(const QLineEdit* box) { return int(box->text().trimmed().toDouble()); }

} // namespace

TPageBetweenDlg::TPageBetweenDlg(QWidget* parent)
    : QDialog(parent), m_all(new QRadioButton(QStringLiteral("全部"), this)), m_current(new QRadioButton(QStringLiteral("当前页"), this)),
      m_range(new QRadioButton(QStringLiteral("页码范围"), this)), m_from(new QLineEdit(this)), m_to(new QLineEdit(this))
{
    setObjectName(QStringLiteral("PageBetweenDlg"));
    setWindowTitle(QStringLiteral("页码范围设置窗"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_all, 0, 0, 1, 4);
    layout->addWidget(m_current, 1, 0, 1, 4);
    layout->addWidget(m_range, 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("从："), this), 3, 0);
    layout->addWidget(m_from, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("到"), this), 3, 2);
    layout->addWidget(m_to, 3, 3);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    layout->addWidget(ok, 4, 3);
    for (QLineEdit* box : {m_from, m_to}) {
        box->setValidator(new QIntValidator(0, 1 << 30, box));
        box->setPlaceholderText(QStringLiteral("请输入数字"));
    }
    m_all->setChecked(true);
    const auto follow = [this] {
        m_from->setEnabled(m_range->isChecked());
        m_to->setEnabled(m_range->isChecked());
    };
    for (QRadioButton* b : {m_all, m_current, m_range}) connect(b, &QRadioButton::toggled, this, follow);
    // "全部" was checked before the signals were connected, so the boxes are disabled by this direct
    // call.
    follow();
    // accept() ends in the virtual done(), so the button gets the range check too.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TPageBetweenDlg::Setup(int pageCount, int currentPage)
{
    m_pageCount = pageCount;
    m_currentPage = currentPage;
    m_from->setText(QStringLiteral("1"));
    m_to->setText(QString::number(pageCount));
}

// Only the upper end is clamped: with 12 pages, a range of 3 to 20 reads as 3 to 12. With neither
// "当前页" nor "页码范围" checked the whole document is returned.
void TPageBetweenDlg::GetRange(int& first, int& last) const
{
    if (m_current->isChecked()) {
        first = last = m_currentPage;
    } else if (m_range->isChecked()) {
        first = std::min(boxNumber(m_from), m_pageCount);
        last = std::min(boxNumber(m_to), m_pageCount);
    } else {
        first = 1;
        last = m_pageCount;
    }
}

// With 12 pages, 3 to 12 passes, while 0 to 4, 5 to 3 and 3 to 13 fail.
bool TPageBetweenDlg::rangeValid() const
{
    const int first = boxNumber(m_from), last = boxNumber(m_to);
    return 0 < first && first <= last && last <= m_pageCount;
}

void TPageBetweenDlg::SetRunner(std::function<int(TPageBetweenDlg&)> r) { runner() = std::move(r); }

bool TPageBetweenDlg::Execute()
{
    if (runner()) {
        show();
        // The runner's answer passes the same check as a click on OK. done() may turn it into a
        // rejection, so result() is read afterwards.
        done(runner()(*this));
        return result() == QDialog::Accepted;
    }
    return exec() == QDialog::Accepted;
}

void TPageBetweenDlg::done(int result)
{
    if (result == QDialog::Accepted && m_range->isChecked() && !rangeValid()) {
        messageBox(this, QStringLiteral("请选择正确的页码范围。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // Returning without QDialog::done() keeps the modal loop running for another try. A runner
        // has no such loop, so there the bad range ends as a rejection.
        if (!runner()) return; // stays open
        result = QDialog::Rejected;
    }
    QDialog::done(result);
}

} // namespace orvia
