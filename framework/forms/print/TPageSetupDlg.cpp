/*
 * Shows a printer's page layout for editing and writes it back only after the dialog was accepted.
 * The constructor fills the controls from the printer first and connects the paper and size boxes
 * afterwards, so the filling does not set off their handlers. From then on the two sides follow
 * each other: choosing a paper fills in its size, and typing a different size switches the paper
 * to "自定义". The printer is held by reference and has to outlive the dialog.
 */
#include "framework/forms/print/TPageSetupDlg.h"

#include "framework/forms/print/DialogRunner.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TPageSetupDlg&)>& runner()
{
    static std::function<int(TPageSetupDlg&)> r;
    return r;
}

// The papers on offer; each entry of the box carries its id as item data, which is how the
// printer's paper is found and the choice read back.
const QPageSize::PageSizeId standardSizes[] = {QPageSize::A3,     QPageSize::A4,      QPageSize::A5,        QPageSize::B4,
                                               QPageSize::B5,     QPageSize::Letter,  QPageSize::Legal,     QPageSize::Executive,
                                               QPageSize::Tabloid, QPageSize::Envelope10, QPageSize::EnvelopeDL};

// One decimal means that a value set from code is rounded to 0.1 mm as well, so a box can differ
// slightly from the exact paper size.
QDoubleSpinBox* millimetres(QWidget* parent, const char* name, double least, double most)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(least, most);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

TPageSetupDlg::TPageSetupDlg(QPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(QStringLiteral("页面设置"));
    auto* layout = new QVBoxLayout(this);
    auto* paper = new QGroupBox(QStringLiteral("纸张"), this);
    auto* paperForm = new QFormLayout(paper);
    m_paper = new QComboBox(paper);
    m_paper->setObjectName(QStringLiteral("cbxPaper"));
    for (QPageSize::PageSizeId id : standardSizes) m_paper->addItem(QPageSize::name(id), int(id));
    // This entry has to stay the last one: the code below reaches it as count() - 1.
    m_paper->addItem(QStringLiteral("自定义"), int(QPageSize::Custom));
    paperForm->addRow(QStringLiteral("大小:"), m_paper);
    m_width = millimetres(paper, "edtWidth", 1, 5000);
    m_height = millimetres(paper, "edtHeight", 1, 5000);
    paperForm->addRow(QStringLiteral("宽度:"), m_width);
    paperForm->addRow(QStringLiteral("高度:"), m_height);
    layout->addWidget(paper);
    auto* orientation = new QGroupBox(QStringLiteral("方向"), this);
    auto* orientationRow = new QHBoxLayout(orientation);
    m_portrait = new QRadioButton(QStringLiteral("纵向"), orientation);
    m_portrait->setObjectName(QStringLiteral("rbPortrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向"), orientation);
    m_landscape->setObjectName(QStringLiteral("rbLandscape"));
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    layout->addWidget(orientation);
    auto* margins = new QGroupBox(QStringLiteral("页边距"), this);
    auto* marginGrid = new QGridLayout(margins);
    // Left, top, right, bottom is the order of m_margins everywhere: in the captions, in the
    // values read from the printer and in apply().
    const char* names[] = {"edtLeft", "edtTop", "edtRight", "edtBottom"};
    const char* captions[] = {"左:", "上:", "右:", "下:"};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = millimetres(margins, names[i], 0, 500);
        // Two label and box pairs per row: for i = 3 the label goes to row 1, column 2 and the box
        // to column 3.
        marginGrid->addWidget(new QLabel(QString::fromUtf8(captions[i]), margins), i / 2, (i % 2) * 2);
        marginGrid->addWidget(m_margins[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(margins);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The printer's page: its size upright, its orientation, its margins.
    const QPageLayout page = printer.pageLayout();
    const QSizeF size = page.pageSize().size(QPageSize::Millimeter);
    const int known = m_paper->findData(int(page.pageSize().id()));
    // findData() gives -1 for a paper that is not in the list; it is then shown as "自定义" with its
    // own size in the boxes.
    m_paper->setCurrentIndex(known >= 0 ? known : m_paper->count() - 1);
    m_width->setValue(size.width());
    m_height->setValue(size.height());
    (page.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    const QMarginsF m = page.margins(QPageLayout::Millimeter);
    const qreal sides[] = {m.left(), m.top(), m.right(), m.bottom()};
    for (int i = 0; i < 4; ++i) m_margins[i]->setValue(sides[i]);
    // activated fires for a choice by the user, not for setCurrentIndex(), so the switches made in
    // code do not come back into paperChosen().
    connect(m_paper, &QComboBox::activated, this, [this](int index) { paperChosen(index); });
    for (QDoubleSpinBox* box : {m_width, m_height})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            // A size typed in is a paper of its own.
            const int custom = m_paper->count() - 1;
            const QSizeF typed(m_width->value(), m_height->value());
            const int id = m_paper->currentData().toInt();
            // With A4 chosen, changing the width from 210 to 200 gives 200 x 297 and selects
            // "自定义". Once that is selected nothing switches back, even if the typed size equals a
            // standard one.
            if (id != int(QPageSize::Custom) && QPageSize(QPageSize::PageSizeId(id)).size(QPageSize::Millimeter) != typed)
                m_paper->setCurrentIndex(custom);
        });
}

void TPageSetupDlg::paperChosen(int index)
{
    const auto id = QPageSize::PageSizeId(m_paper->itemData(index).toInt());
    // "自定义" has no size of its own, so the boxes keep their values as a starting point.
    if (id == QPageSize::Custom) return;
    const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
    m_width->setValue(size.width());
    m_height->setValue(size.height());
    // Needed because the size handler runs between the two setValue() calls. Going from A4 to A5,
    // the width becomes 148 while the height is still 297; that is no A5, so the handler selects
    // "自定义". This line puts the chosen paper back.
    m_paper->setCurrentIndex(index);
}

void TPageSetupDlg::apply()
{
    const auto id = QPageSize::PageSizeId(m_paper->currentData().toInt());
    // A standard paper is set by its id, so the rounding in the boxes does not reach the printer.
    // A custom size goes through Qt's default fuzzy matching and may become the standard size it
    // nearly equals.
    m_printer.setPageSize(id == QPageSize::Custom ? QPageSize(QSizeF(m_width->value(), m_height->value()), QPageSize::Millimeter) : QPageSize(id));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The margins come last because Qt checks them against the paper and orientation in force at
    // that moment.
    m_printer.setPageMargins(QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value()),
                             QPageLayout::Millimeter);
}

void TPageSetupDlg::SetRunner(std::function<int(TPageSetupDlg&)> r) { runner() = std::move(r); }

bool TPageSetupDlg::Execute()
{
    // Any result other than Accepted returns before apply() and leaves the printer's layout as it
    // was.
    if (RunDialog(*this, runner()) != QDialog::Accepted) return false;
    apply();
    return true;
}

} // namespace orvia
