/*
 * Lets the user set a grid's rows to one to ten times the standard height. The constructor fills a
 * combo box whose entries carry the multiple as their data, so Load and Lines work with numbers
 * and do not depend on the captions. ShowSetRowHeightDlg joins the steps: it loads the grid's
 * present default height, runs the dialog, and writes the chosen multiple back only when the
 * answer is mrOk.
 */
#include "framework/dialogs/TSetRowHeightDlg.h"

#include "platform/ui/grid/GridLayout.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
constexpr int MostLines = 10;
}

TSetRowHeightDlg::TSetRowHeightDlg(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SetRowHeightDlg"));
    setCaption(QStringLiteral("表格行高设置窗"));
    setWindowFlags(Qt::Dialog);
    resize(365, 159);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* main = new QFrame(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setFrameShape(QFrame::Box);
    main->setAutoFillBackground(true);
    QPalette white = main->palette();
    white.setColor(QPalette::Window, Qt::white);
    main->setPalette(white);
    auto* row = new QHBoxLayout(main);
    auto* label = new QLabel(QStringLiteral("表格行高:"), main);
    label->setObjectName(QStringLiteral("lbRowHeight"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rowHeight = new QComboBox(main);
    m_rowHeight->setObjectName(QStringLiteral("cbxRowHeight"));
    m_rowHeight->addItem(QStringLiteral("默认行高"), 1);
    for (int n = 2; n <= MostLines; ++n) m_rowHeight->addItem(QStringLiteral("%1倍行高").arg(n), n);
    label->setBuddy(m_rowHeight);
    row->addWidget(label);
    row->addWidget(m_rowHeight, 1);
    layout->addWidget(main, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TSetRowHeightDlg::Load(int pixels)
{
    // With a unit of 16, 40 pixels give 2.5 and show as 2, while 56 give 3.5 and show as 4. 8
    // pixels give 0.5, which rounds to 0; no entry holds 0, so findData answers -1 and the first
    // entry is shown.
    const int lines = int(std::nearbyint(double(pixels) / GridRowLineUnit)); // halves to even
    const int index = m_rowHeight->findData(lines);
    m_rowHeight->setCurrentIndex(index >= 0 ? index : 0);
}

int TSetRowHeightDlg::Lines() const
{
    // The data is invalid when the box has no current entry. The clamp keeps the answer within 1
    // to 10 even if a caller adds entries through RowHeightBox.
    const QVariant value = m_rowHeight->currentData();
    return value.isValid() ? std::clamp(value.toInt(), 1, MostLines) : 1;
}

bool ShowSetRowHeightDlg(QTableView& grid, QWidget* parent, const RowHeightDialogRun& run)
{
    TSetRowHeightDlg dialog(parent);
    dialog.Load(grid.verticalHeader()->defaultSectionSize());
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return false;
    setGridRowLines(grid, dialog.Lines());
    return true;
}

} // namespace orvia
