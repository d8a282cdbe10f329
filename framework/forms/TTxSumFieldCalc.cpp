/*
 * Links the quantity, price and amount fields of a grid's dataset through their events. The
 * constructor hooks CalcField to changes of all three and validateAmount to the amount's
 * validation, where an EAbort refuses the value. CalcField writes the results back into the same
 * fields, so m_writing keeps both handlers from reacting to those writes. After a refusal,
 * columnEntered uses the stored key and proposal to bring the hint back on that row.
 */
#include "framework/forms/TTxSumFieldCalc.h"

#include "framework/common/AmountRounding.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QItemSelectionModel>

namespace orvia {

namespace {

const QString RefusalCaption = QStringLiteral("金额值无效");

// A missing or null field counts as zero, which CalcField treats as not yet entered.
Currency valueOf(const TField* f) { return !f || f->IsNull() ? Currency() : f->AsCurrency(); }

QString twoDecimals(Currency c) { return QString::number(c.toDouble(), 'f', 2); }

// One flag for all instances, because the message box processes events while open and another
// validation could start meanwhile.
bool& refusalShown()
{
    static bool shown = false;
    return shown;
}

} // namespace

TTxSumFieldCalc::TTxSumFieldCalc(TDBGrid* grid, const QString& fieldList) : m_grid(grid)
{
    // Short lists are padded to four names. The first three are looked up with FieldByName, while
    // the key is looked up later with FindField and may be absent.
    for (const QString& n : fieldList.split(u',')) m_names << n.trimmed();
    while (m_names.size() < 4) m_names << QString();
    TDataSet* ds = grid->DataSet();
    if (!ds) throw EDatabaseError(QStringLiteral("表格没有数据集，无法计算金额。"));
    for (int i = 0; i < 3; ++i) {
        TField& f = ds->FieldByName(m_names[i]);
        m_links.push_back(f.OnChange.connect([this](TField& changed) { CalcField(changed); }));
    }
    m_links.push_back(ds->FieldByName(m_names[2]).OnValidate.connect([this](TField& f) { validateAmount(f); }));
    if (QItemSelectionModel* sel = grid->selectionModel())
        m_qtLinks.push_back(QObject::connect(sel, &QItemSelectionModel::currentChanged, grid, [this] { columnEntered(); }));
}

TTxSumFieldCalc::~TTxSumFieldCalc()
{
    // The grid can outlive this object, and the lambda holds this, so the connection must end
    // here.
    for (const auto& c : m_qtLinks) QObject::disconnect(c);
}

void TTxSumFieldCalc::CalcField(TField& field)
{
    if (m_writing) return;
    if (BeforeCalc) {
        bool proceed = true;
        BeforeCalc(field, proceed);
        if (!proceed) return;
    }
    TDataSet* ds = field.DataSet();
    TField* fq = ds->FindField(m_names[0]);
    TField* fp = ds->FindField(m_names[1]);
    TField* fa = ds->FindField(m_names[2]);
    Currency q = valueOf(fq), p = valueOf(fp), a = valueOf(fa);
    const Currency zero;
    // Names compare exactly: a field named only alike is not one of the three.
    const QString& name = field.FieldName();
    if (name == m_names[0]) {
        if (a != zero && p == zero && q != zero) p = a / q;
        else a = RoundCurrency2(p) * q;
    } else if (name == m_names[1]) {
        if (q != zero) a = RoundCurrency2(p) * q;
        else if (a != zero && p != zero) q = a / p;
    } else if (name == m_names[2]) {
        if (q != zero) p = a / q;
        else if (p != zero) q = a / p;
    } else {
        return;
    }
    m_writing = true;
    // Clears the flag on every exit, also when a write below throws; otherwise later changes would
    // be ignored.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_writing};
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    const Currency values[] = {RoundCurrency2(q), RoundCurrency2(p), RoundCurrency2(a)};
    TField* fields[] = {fq, fp, fa};
    for (int i = 0; i < 3; ++i) {
        // A read-only field is opened just for this write, and its setting is restored on both the
        // normal and the failing path.
        const bool readOnly = fields[i]->ReadOnly();
        fields[i]->SetReadOnly(false);
        try {
            fields[i]->SetAsCurrency(values[i]);
        } catch (...) {
            fields[i]->SetReadOnly(readOnly);
            throw;
        }
        fields[i]->SetReadOnly(readOnly);
    }
}

// Computes the unit price in cents and measures its distance from a whole number. 10 over 4 is
// exactly 250 cents and passes; 10 over 3 leaves about a third of a cent. Zero quantity or amount
// passes, which also avoids dividing by zero.
bool TTxSumFieldCalc::DividesIntoCents(Currency quantity, Currency amount)
{
    if (quantity == Currency() || amount == Currency()) return true;
    const Currency x = amount * Currency::fromInt(100) / quantity;
    const Currency off = x - x.rounded(0);
    // The distance is negative when x was rounded up, so its sign is dropped; the small tolerance
    // absorbs the division's own rounding.
    return (off < Currency() ? -off : off) <= Currency::fromScaled(100);
}

QString TTxSumFieldCalc::SplitProposal(Currency quantity, Currency amount)
{
    // A split needs more than one unit: with one or less the other part would
    // hold no or a negative quantity.
    const Currency one = Currency::fromInt(1);
    if (quantity <= one) return {};
    const Currency unit = RoundCurrency2(amount / quantity);
    const Currency rest = quantity - one;
    // For quantity 3 and amount 10 the unit is 3.33: one row of 2 for 6.66 and one row of 1 for
    // 3.34, which add up to 10 again.
    return QStringLiteral("请按以下方案录入数据:\r\n数量(%1)，含税金额(%2)\r\n数量(1)，含税金额(%3)")
        .arg(twoDecimals(rest), twoDecimals(RoundCurrency2(rest * unit)), twoDecimals(amount - unit * rest));
}

void TTxSumFieldCalc::validateAmount(TField& amount)
{
    if (m_writing) return;
    const TColumn* column = m_grid->SelectedColumn();
    // Checks only while the amount column is selected, so amounts set from elsewhere are not
    // refused.
    if (!column || column->FieldName().toUpper() != m_names[2].toUpper()) return;
    TDataSet* ds = amount.DataSet();
    TField* fq = ds->FindField(m_names[0]);
    if (!fq || fq->IsNull() || amount.IsNull()) return;
    const Currency q = fq->AsCurrency(), a = amount.AsCurrency();
    if (DividesIntoCents(q, a)) return;
    // One box at a time; the amount keeps its former value and the row stays as it was.
    if (!refusalShown()) {
        refusalShown() = true;
        struct Reset {
            ~Reset() { refusalShown() = false; }
        } reset;
        m_proposal = SplitProposal(q, a);
        if (TField* key = ds->FindField(m_names[3])) m_refusedKey = key->AsString();
        m_grid->setToolTip(m_proposal);
        messageBox(m_grid, QStringLiteral("该商品单价除不尽，所录入金额无效！") + m_proposal, RefusalCaption,
                   MB_OK | MB_ICONWARNING);
    }
    // Thrown even when the box was skipped because one is already open, so the value is refused
    // either way.
    throw EAbort(QString());
}

void TTxSumFieldCalc::columnEntered()
{
    TDataSet* ds = m_grid->DataSet();
    const TField* key = ds && ds->Active() ? ds->FindField(m_names[3]) : nullptr;
    const TColumn* column = m_grid->SelectedColumn();
    const QString name = column ? column->FieldName().toUpper() : QString();
    // The proposal shows again while the refused row's quantity or amount is entered.
    const bool sameRow = key && key->AsString() == m_refusedKey && !m_refusedKey.isEmpty();
    const bool shown = sameRow && (name == m_names[0].toUpper() || name == m_names[2].toUpper());
    m_grid->setToolTip(shown ? m_proposal : QString());
}

} // namespace orvia
