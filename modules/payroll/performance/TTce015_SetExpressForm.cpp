/*
 * Lets the user set up a pay formula in a dialog: a kind read from TCE021, then either one rate or
 * a table of ranges, each with a value. The table is the only store of the ranges; its rows carry
 * their bounds as item data, each row starts where the one above ends, and the last must be open
 * at the top before the formula is complete. Button handlers ask for the input and pass it to the
 * range methods, which answer an empty string on success or the text to show. Post closes the
 * dialog only when Formula can build a result from the fields.
 */
#include "modules/payroll/performance/TTce015_SetExpressForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The number of the chosen kind, or an empty string when the list has no entries; that is neither
// ranged nor rated.
QString kindOf(const QComboBox& kinds) { return kinds.currentData().toString(); }
// Kinds priced by the table of ranges; kind 1 uses the single Rate field instead.
bool ranged(const QString& kind) { return kind == u"2" || kind == u"3" || kind == u"4" || kind == u"5"; }
// Kinds whose number is a price or a ratio, so the two radio buttons apply. For 3 and 5 a range
// holds an amount, and no such choice is shown.
bool rated(const QString& kind) { return kind == u"1" || kind == u"2" || kind == u"4"; }

} // namespace

TTce015_SetExpressForm::TTce015_SetExpressForm(TADOConnection& connection, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tce015_SetExpressForm"));
    setWindowTitle(QStringLiteral("公式设置窗"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Kinds = new QComboBox(this);
    auto kinds = bills::openRows(connection, QStringLiteral("SELECT ExpressionsNo, ExpressionsName FROM TCE021 ORDER BY ExpressionsNo"));
    // The name is shown and the number kept as item data. Both are trimmed, since the number is
    // compared with literals such as "1" and looked up by findData.
    for (kinds->First(); !kinds->Eof(); kinds->Next()) Kinds->addItem(kinds->Fields(1).AsString().trimmed(), kinds->Fields(0).AsString().trimmed());
    form->addRow(QStringLiteral("公式名称:"), Kinds);
    auto* sub = new QHBoxLayout;
    ByPrice = new QRadioButton(QStringLiteral("考核值 X 单价"), this);
    ByRatio = new QRadioButton(QStringLiteral("考核值 X 系数"), this);
    ByPrice->setChecked(true);
    sub->addWidget(ByPrice);
    sub->addWidget(ByRatio);
    form->addRow(QString(), sub);
    Rate = new QLineEdit(this);
    Rate->setPlaceholderText(QStringLiteral("请输入数字"));
    form->addRow(QStringLiteral("单价/系数:"), Rate);
    layout->addLayout(form);
    Ranges = new QTableWidget(0, 2, this);
    Ranges->setHorizontalHeaderLabels({QStringLiteral("数额区间"), QStringLiteral("金额/单价/系数")});
    // Cells are not typed into: the bounds live in item data, and a typed text would leave that
    // data behind.
    Ranges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ranges->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Ranges);
    // One container for the range buttons and 连续新增, so SetBrowse can switch them all together.
    m_rangeButtons = new QWidget(this);
    auto* rangeButtons = new QHBoxLayout(m_rangeButtons);
    rangeButtons->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("新增"), this);
    auto* change = new QPushButton(QStringLiteral("修改"), this);
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    rangeButtons->addWidget(add);
    rangeButtons->addWidget(change);
    rangeButtons->addWidget(remove);
    rangeButtons->addStretch();
    layout->addWidget(m_rangeButtons);
    auto* buttons = new QDialogButtonBox(this);
    EditButton = buttons->addButton(QStringLiteral("修改"), QDialogButtonBox::ActionRole);
    EditButton->hide();
    OkButton = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(EditButton, &QPushButton::clicked, this, [this] { SetBrowse(false); });
    layout->addWidget(buttons);
    // Goes to Post rather than accept, so a refused formula leaves the dialog open with its input.
    connect(buttons, &QDialogButtonBox::accepted, this, &TTce015_SetExpressForm::Post);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the list was filled, so the first kind raises no signal here; the call of
    // showKind at the end of the constructor covers it.
    connect(Kinds, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    // An empty refusal means success and shows nothing, so handlers can pass a result straight in.
    // The handlers capture it by value because it is a local of the constructor and they outlive
    // it.
    const auto tell = [this](const QString& refusal) {
        if (!refusal.isEmpty()) messageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    ContinueAdd = new QCheckBox(QStringLiteral("连续新增"), this);
    rangeButtons->addWidget(ContinueAdd);
    connect(add, &QPushButton::clicked, this, [this, tell] {
        // With 连续新增 ticked the next range is asked for at once, until the formula is closed or the user cancels.
        do {
            if (closed()) return tell(QStringLiteral("请删除最后一条公式再新增！"));
            bool ok = false;
            // Only a range after the first may leave its top empty, so only then does the prompt
            // say so.
            const QString bound = Ranges->rowCount() > 0 ? QStringLiteral("%1 < 数额 ≤ (可不填)") : QStringLiteral("%1 < 数额 ≤");
            const QString high = QInputDialog::getText(this, QStringLiteral("新增公式"), bound.arg(lowOfNext().toString()), QLineEdit::Normal, QString(), &ok);
            const QString value =
                ok ? QInputDialog::getText(this, QStringLiteral("新增公式"), QStringLiteral("金额/单价/系数:"), QLineEdit::Normal, QString(), &ok) : QString();
            // Reached when either of the two questions is cancelled, as both report through the
            // same flag.
            if (!ok) {
                ContinueAdd->setChecked(false);
                return;
            }
            if (const QString refusal = AddRange(high, value); !refusal.isEmpty()) return tell(refusal);
            // After an open range nothing can follow, so the loop ends here instead of running
            // into the refusal at its start.
            if (closed()) ContinueAdd->setChecked(false);
        } while (ContinueAdd->isChecked());
    });
    connect(change, &QPushButton::clicked, this, [this, tell] {
        // Without a selected row the last range is meant; -1 is left when the table is empty.
        const int row = Ranges->currentRow() >= 0 ? Ranges->currentRow() : Ranges->rowCount() - 1;
        if (row < 0) return tell(QStringLiteral("无修改对象！"));
        const QString low = Ranges->item(row, 0)->data(Qt::UserRole).toString();
        // The open last range has no top to ask for: the first question is skipped, ok keeps its
        // initial true, and only the value can change.
        const bool top = closed() && row == Ranges->rowCount() - 1;
        bool ok = true;
        const QString high = top ? QString()
                                 : QInputDialog::getText(this, QStringLiteral("修改公式"), QStringLiteral("%1 < 数额 ≤").arg(low), QLineEdit::Normal,
                                                         Ranges->item(row, 0)->data(Qt::UserRole + 1).toString(), &ok);
        if (!ok) return;
        const QString value = QInputDialog::getText(this, QStringLiteral("修改公式"), top ? QStringLiteral("数额> %1").arg(low) : QStringLiteral("金额/单价/系数:"),
                                                    QLineEdit::Normal, Ranges->item(row, 1)->text(), &ok);
        if (ok) tell(EditRange(row, high, value));
    });
    connect(remove, &QPushButton::clicked, this, [this, tell] { tell(DeleteRange(Ranges->currentRow() >= 0 ? Ranges->currentRow() : Ranges->rowCount() - 1)); });
    showKind();
}

// Switches between viewing and changing. The table is not among the widgets disabled, so its
// ranges stay readable. Load a formula before switching to browsing: a change of kind runs
// showKind, which enables Rate for kind 1 in either mode.
void TTce015_SetExpressForm::SetBrowse(bool browse)
{
    m_browsing = browse;
    setWindowTitle(browse ? QStringLiteral("公式浏览窗") : QStringLiteral("公式设置窗"));
    OkButton->setVisible(!browse);
    EditButton->setVisible(browse);
    CancelButton->setText(browse ? QStringLiteral("退出") : QStringLiteral("取消"));
    for (QWidget* w : {static_cast<QWidget*>(Kinds), static_cast<QWidget*>(ByPrice), static_cast<QWidget*>(ByRatio), static_cast<QWidget*>(Rate), m_rangeButtons})
        w->setEnabled(!browse);
    // The loop above has enabled everything, Rate included; this narrows it again to what the kind
    // uses.
    if (!browse) showKind();
}

void TTce015_SetExpressForm::showKind()
{
    const QString kind = kindOf(*Kinds);
    ByPrice->setVisible(rated(kind));
    ByRatio->setVisible(rated(kind));
    Rate->setEnabled(kind == u"1");
    Ranges->setEnabled(ranged(kind));
}

// The top of the last range, which is the lower bound of the next: after 100 - 200 it is 200. An
// empty table gives a default Currency.
Currency TTce015_SetExpressForm::lowOfNext() const
{
    const int last = Ranges->rowCount() - 1;
    if (last < 0) return {};
    return Currency::parse(Ranges->item(last, 0)->data(Qt::UserRole + 1).toString()).value_or(Currency());
}

// True when the last range has no top, recorded as an empty string in its item data. An empty
// table is not closed.
bool TTce015_SetExpressForm::closed() const
{
    const int last = Ranges->rowCount() - 1;
    return last >= 0 && Ranges->item(last, 0)->data(Qt::UserRole + 1).toString().isEmpty();
}

void TTce015_SetExpressForm::LoadFormula(const QString& kind, const QString& text)
{
    // The parsed kind is selected before the ranges are added, because the checks in AddRange read
    // the current kind.
    const MeasuredPayFormula f = MeasuredPayFormula::parse(kind, text);
    if (const int at = Kinds->findData(f.kind); at >= 0) Kinds->setCurrentIndex(at);
    (f.subKind == u"2" ? ByRatio : ByPrice)->setChecked(true);
    Rate->setText(f.kind == u"1" ? f.rate.toString() : QString());
    // Emptied first: an open range left from before would make AddRange refuse every new one.
    Ranges->setRowCount(0);
    // Only top and value are handed over; AddRange takes each lower bound from the row before.
    for (const PayRange& r : f.ranges) AddRange(r.high ? r.high->toString() : QString(), r.value.toString());
}

// Appends a range above the last one. With 200 as the last top, "300" adds 200 - 300, an empty top
// adds the open range, and "200" or "abc" is refused. Nothing is inserted until all checks have
// passed.
QString TTce015_SetExpressForm::AddRange(const QString& high, const QString& value)
{
    if (closed()) return QStringLiteral("请删除最后一条公式再新增！");
    const Currency low = lowOfNext();
    const QString top = high.trimmed();
    if (top.isEmpty() && Ranges->rowCount() == 0) return QStringLiteral("数额上限不能为空!");
    if (const QString refusal = valueRefusal(value); !refusal.isEmpty()) return refusal;
    const std::optional<Currency> upper = top.isEmpty() ? std::optional<Currency>() : Currency::parse(top);
    // An unreadable top and an empty one both leave upper without a value, so the text itself
    // tells them apart.
    if (!top.isEmpty() && (!upper || *upper <= low)) return QStringLiteral("数额上限不能小于等于数额下限！");
    const int r = Ranges->rowCount();
    Ranges->insertRow(r);
    setBounds(r, low, upper);
    Ranges->setItem(r, 1, new QTableWidgetItem(Currency::parse(value.trimmed())->toString()));
    return {};
}

// Answers an empty string when the value can be parsed. AddRange and EditRange dereference the
// parsed value unchecked and rely on this having passed first.
QString TTce015_SetExpressForm::valueRefusal(const QString& value) const
{
    const QString kind = kindOf(*Kinds);
    if (value.trimmed().isEmpty())
        return kind == u"3" || kind == u"5" ? QStringLiteral("金额不能为空！") : ByRatio->isChecked() ? QStringLiteral("系数不能为空！") : QStringLiteral("单价不能为空！");
    return Currency::parse(value.trimmed()) ? QString() : QStringLiteral("请输入数字");
}

// Writes the shown text and the two bounds behind it; other methods read the data, never the text.
// The new item replaces the cell's old one, which the table deletes, so a pointer to that must not
// be kept.
void TTce015_SetExpressForm::setBounds(int row, Currency low, std::optional<Currency> high)
{
    auto* bounds = new QTableWidgetItem(high ? QStringLiteral("%1 - %2").arg(low.toString(), high->toString()) : QStringLiteral("大于") + low.toString());
    bounds->setData(Qt::UserRole, low.toString());
    bounds->setData(Qt::UserRole + 1, high ? high->toString() : QString());
    Ranges->setItem(row, 0, bounds);
}

QString TTce015_SetExpressForm::EditRange(int row, const QString& high, const QString& value)
{
    if (Ranges->rowCount() == 0) return QStringLiteral("无修改对象！");
    if (row < 0 || row >= Ranges->rowCount()) return {};
    const bool top = closed() && row == Ranges->rowCount() - 1;
    // The lower bound is kept as it is; it belongs to the row above and changes only when that
    // row's top does.
    const Currency low = Currency::parse(Ranges->item(row, 0)->data(Qt::UserRole).toString()).value_or(Currency());
    std::optional<Currency> upper;
    if (!top) {
        if (high.trimmed().isEmpty()) return QStringLiteral("数额上限不能为空!");
        if (const QString refusal = valueRefusal(value); !refusal.isEmpty()) return refusal;
        upper = Currency::parse(high.trimmed());
        if (!upper || *upper <= low) return QStringLiteral("数额上限小于等于数额下限，不能修改！");
    } else if (const QString refusal = valueRefusal(value); !refusal.isEmpty()) {
        return refusal;
    }
    setBounds(row, low, upper);
    Ranges->item(row, 1)->setText(Currency::parse(value.trimmed())->toString());
    // The next range starts where this one ends now; its own top is not checked here.
    if (upper && row + 1 < Ranges->rowCount()) {
        const QString nextHigh = Ranges->item(row + 1, 0)->data(Qt::UserRole + 1).toString();
        // Changing 100 - 200 to end at 250 turns a following 200 - 300 into 250 - 300; an open
        // follower stays open.
        setBounds(row + 1, *upper, nextHigh.isEmpty() ? std::optional<Currency>() : Currency::parse(nextHigh));
    }
    return {};
}

QString TTce015_SetExpressForm::DeleteRange(int row)
{
    if (Ranges->rowCount() == 0) return QStringLiteral("无删除对象！");
    // Only the last range may go, so the rest stay joined without a gap. The empty table is
    // answered before this, which also covers the -1 passed when no row exists.
    if (row != Ranges->rowCount() - 1) return QStringLiteral("不能删除该公式，请从最后公式删除！");
    if (messageBox(this, QStringLiteral("你确定要删除该公式吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return {};
    return DeleteLastRange();
}

// Removes without asking. Once the open range is gone, AddRange accepts ranges again.
QString TTce015_SetExpressForm::DeleteLastRange()
{
    if (Ranges->rowCount() == 0) return QStringLiteral("无删除对象！");
    Ranges->removeRow(Ranges->rowCount() - 1);
    return {};
}

// Builds the formula from the fields, or answers nothing and puts the reason in refusal. Kind 1
// needs only Rate and ignores the table; other kinds need ranges up to an open one.
std::optional<MeasuredPayFormula> TTce015_SetExpressForm::Formula(QString& refusal) const
{
    MeasuredPayFormula f;
    f.kind = kindOf(*Kinds);
    // "2" stands for the ratio, "1" for the price; kinds without that choice get an empty
    // sub-kind.
    f.subKind = rated(f.kind) ? (ByRatio->isChecked() ? QStringLiteral("2") : QStringLiteral("1")) : QString();
    if (f.kind == u"1") {
        const std::optional<Currency> rate = Currency::parse(Rate->text().trimmed());
        if (!rate) {
            refusal = ByRatio->isChecked() ? QStringLiteral("请输入系数") : QStringLiteral("请输入单价");
            return std::nullopt;
        }
        f.rate = *rate;
        return f;
    }
    if (Ranges->rowCount() == 0) {
        refusal = QStringLiteral("请设置公式！");
        return std::nullopt;
    }
    if (!closed()) {
        // Names the stretch still uncovered: with a last top of 200 the text ends in 大于200.
        refusal = QStringLiteral("请设置完整公式！\n缺少:大于") + lowOfNext().toString();
        return std::nullopt;
    }
    for (int r = 0; r < Ranges->rowCount(); ++r) {
        const QString high = Ranges->item(r, 0)->data(Qt::UserRole + 1).toString();
        f.ranges.push_back({Currency::parse(Ranges->item(r, 0)->data(Qt::UserRole).toString()).value_or(Currency()),
                            high.isEmpty() ? std::optional<Currency>() : Currency::parse(high),
                            Currency::parse(Ranges->item(r, 1)->text()).value_or(Currency())});
    }
    refusal = f.fault();
    return refusal.isEmpty() ? std::optional(f) : std::nullopt;
}

void TTce015_SetExpressForm::Post()
{
    if (m_browsing) return;
    QString refusal;
    if (Formula(refusal)) {
        accept();
        return;
    }
    messageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::payroll
