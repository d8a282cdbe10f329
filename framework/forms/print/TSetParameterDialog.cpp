/*
 * Asks for one value, a number format or a row count, in a dialog that holds the fields for both.
 * The caller picks the question with AskFormat or AskRows, runs Execute, and reads the answer from
 * the matching box when it returns true. Before either call both rows are visible.
 */
#include "framework/forms/print/TSetParameterDialog.h"

#include "framework/forms/print/DialogRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TSetParameterDialog&)>& runner()
{
    static std::function<int(TSetParameterDialog&)> r;
    return r;
}

} // namespace

QStringList DesignNumberFormats()
{
    // The order here is the order of the drop-down list.
    return {QStringLiteral("#,##0.00"),   QStringLiteral("%"),          QStringLiteral("#0.00%"),     QStringLiteral("￥#,##0.00"),
            QStringLiteral("＄#,##0.00"), QStringLiteral("大写金额"),   QStringLiteral("文本"),       QStringLiteral("yy-MM-dd"),
            QStringLiteral("yy年MM月dd日"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy年MM月dd日"), QStringLiteral("yy-MM-dd hh:mm:ss")};
}

TSetParameterDialog::TSetParameterDialog(QWidget* parent)
    : QDialog(parent), m_formatLabel(new QLabel(QStringLiteral("数字格式："), this)), m_rowsLabel(new QLabel(QStringLiteral("换页行数："), this)),
      m_format(new QComboBox(this)), m_rows(new QSpinBox(this))
{
    setObjectName(QStringLiteral("SetParameterDialog"));
    m_format->setObjectName(QStringLiteral("cbxFormat"));
    // Being editable lets the box take a format that is not in the list, both typed by the user
    // and passed to AskFormat.
    m_format->setEditable(true);
    m_format->addItems(DesignNumberFormats());
    m_rows->setObjectName(QStringLiteral("SpinRows"));
    // The spin box clamps to this range: AskRows(0) shows 1 and AskRows(500) shows 200.
    m_rows->setRange(1, 200);
    // The arrows add to the current value, so from 6 one step up gives 11.
    m_rows->setSingleStep(5);
    m_rows->setValue(6);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(m_formatLabel, m_format);
    form->addRow(m_rowsLabel, m_rows);
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TSetParameterDialog::AskFormat(const QString& format)
{
    setWindowTitle(QStringLiteral("设置数字格式"));
    m_format->setCurrentText(format);
    // Both rows are set each time, so one dialog can be switched from one question to the other.
    m_formatLabel->show();
    m_format->show();
    m_rowsLabel->hide();
    m_rows->hide();
}

void TSetParameterDialog::AskRows(int rows)
{
    setWindowTitle(QStringLiteral("设置换页行数"));
    m_rows->setValue(rows);
    m_formatLabel->hide();
    m_format->hide();
    m_rowsLabel->show();
    m_rows->show();
}

void TSetParameterDialog::SetRunner(std::function<int(TSetParameterDialog&)> r) { runner() = std::move(r); }

// Anything but Accepted gives false, yet the boxes keep what was entered, so read them only after
// true.
bool TSetParameterDialog::Execute() { return RunDialog(*this, runner()) == QDialog::Accepted; }

} // namespace orvia
