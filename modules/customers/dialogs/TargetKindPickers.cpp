/*
 * Offers one dialog for choosing a target kind and one for choosing customers by kind. The
 * customer picker is declared once under a registered name, and MakeSelCustPicker then creates it
 * and passes mode and kind through the dialog's Context, where the row rule reads them. A
 * candidate must pass that rule and also the set of units found for the checked tree classes.
 * RegisterSelCustPicker therefore has to run before MakeSelCustPicker.
 */
#include "modules/customers/dialogs/TargetKindPickers.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/customers/common/TCAUnitTrees.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

const QString PickerName = QStringLiteral("TTAF071_SelCustForm");
// The keys under which MakeSelCustPicker stores its arguments and the row rule finds them; both
// sides must use the same ones.
const char* ModeKey = "TargetKindMode";
const char* KindKey = "TargetKind";

} // namespace

TTAF071_CustKindForm::TTAF071_CustKindForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF071_CustKindForm"));
    setWindowTitle(QStringLiteral("目标客户种类选择窗"));
    auto* form = new QFormLayout(ClientArea());
    CustKindNo = new TvqLookUpComboBox2(ClientArea());
    CustKindNo->setObjectName(QStringLiteral("CustKindNo"));
    CustKindNo->setDispatchCode(QStringLiteral("TAF072"));
    form->addRow(QStringLiteral("目标客户种类: "), CustKindNo);
    BtnOk = AddButton(QStringLiteral("BtnOk"), QStringLiteral("确定"));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        // Written only here, so leaving the dialog another way keeps the earlier ChosenKind.
        ChosenKind = CustKindNo->Value().trimmed();
        setModalResult(mrOk);
        close();
    });
}

void TTAF071_CustKindForm::ApplyKindFilter()
{
    if (Unrestricted) {
        CustKindNo->setFiltered(false);
        return;
    }
    // The commas around the number make it match as a whole entry: operator 07 looks for ",07,"
    // and does not hit ",007,". Two adjacent commas mark a kind nobody manages. A blank OperatorNo
    // yields that same pattern, so only such kinds are offered.
    CustKindNo->setFilter(QStringLiteral("tpManageManList LIKE %1 OR tpManageManList LIKE '%,,%'")
                              .arg(sql::quotedLiteral(QStringLiteral("%,") + OperatorNo.trimmed() + QStringLiteral(",%"))));
    CustKindNo->setFiltered(true);
}

// Filters at show time, when the caller has had the chance to set Unrestricted and OperatorNo.
void TTAF071_CustKindForm::FormShow()
{
    TvqDialog::FormShow();
    ApplyKindFilter();
}

void RegisterSelCustPicker()
{
    pick::PickDefinition d = pick::twoListPicker(PickerName, QStringLiteral("选择客户"));
    // The outer joins keep customers without a kind, with KindNo null, which mode 1 depends on. A
    // customer with several TAF073 rows comes back once for each.
    d.sql = QStringLiteral("SELECT TAF071.CAUnitNo AS ID, CAUnitNm AS Name, CAUnitCode AS Code, TAF072.DCustKindNo AS KindNo FROM TAF071 "
                           "LEFT OUTER JOIN TAF073 ON TAF073.CAUnitNo = TAF071.CAUnitNo "
                           "LEFT OUTER JOIN TAF072 ON TAF072.DCustKindNo = TAF073.DCustKindNo WHERE StopUseState <> 0");
    d.columns = {{QStringLiteral("Name"), QStringLiteral("名称")}, {QStringLiteral("Code"), QStringLiteral("外部单位助记码")}};
    d.okRule = pick::PickOkRule::EmptyAllowed;
    // Mode 1 offers the customers without a kind, mode 2 those of the kind.
    d.acceptRow = [](const TPickDialog& dialog, const pick::PickRowSet& rows, int row) {
        const QString kind = rows.Value(row, QStringLiteral("KindNo")).trimmed();
        // Any mode but 2, even a missing one, acts as mode 1. The test for an empty kind matters
        // when mode 2 is given a blank kind: it then offers nobody rather than the customers
        // without a kind.
        if (dialog.Context.value(QLatin1String(ModeKey)).toInt() == 2) return !kind.isEmpty() && kind == dialog.Context.value(QLatin1String(KindKey)).toString();
        return kind.isEmpty();
    };
    // The customer-class tree narrows the candidates to the customers of the checked classes.
    d.build = [](TPickDialog& dialog) {
        auto* trees = new TCAUnitTrees(&dialog);
        trees->setObjectName(QStringLiteral("CAUnitTrees1"));
        if (QWidget* side = dialog.SidePanel()->parentWidget()) side->setVisible(true);
        dialog.SidePanel()->addWidget(trees, 1);
        // No value means no narrowing, while an empty set means that no customer matches and all
        // rows are refused. Both this and the flag below are shared pointers because the handlers
        // outlive this function.
        auto units = std::make_shared<std::optional<QSet<QString>>>();
        auto filling = std::make_shared<bool>(false);
        trees->CustAreaTree->OnClickBoxNode = [&dialog, trees, units, filling](int) {
            // Ignores clicks reported while the tree is being refilled, which would otherwise
            // start a query for each.
            if (*filling) return;
            units->reset();
            // With nothing checked the set stays without a value and all customers return.
            if (trees->HasCheckedValues() && dialog.Connection()) {
                const TSqlCondition x = trees->GetUnitCondition();
                TSqlCondition q(QStringLiteral("NaviV"));
                // The tree's condition is embedded with its parameters, and the statement names
                // the table VI.
                q.sql(QStringLiteral("SELECT CAUnitNo FROM TAF071 VI WHERE ")).statement(x.Text(), x.Params());
                TADODataSet rows;
                OpenSqlCondition(rows, *dialog.Connection(), q);
                // Numbers are trimmed here and again in the row test, so padding in either query
                // does not prevent a match.
                QSet<QString> found;
                for (rows.First(); !rows.Eof(); rows.Next()) found.insert(rows.Fields(0).AsString().trimmed());
                *units = found;
            }
            dialog.Refilter();
        };
        dialog.AddRowTest([units](const pick::PickRowSet& rows, int row) {
            return !units->has_value() || (*units)->contains(rows.Value(row, QStringLiteral("ID")).trimmed());
        });
        // The tree can be loaded only once the dialog has a connection, hence a prepare step
        // instead of a call during the build.
        dialog.AddPrepareStep([&dialog, trees, units, filling] {
            if (!dialog.Connection()) return;
            trees->SetConnection(dialog.Connection());
            trees->CustAreaTree->SetSQL(QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath,ListSn"));
            *filling = true;
            trees->CustAreaTree->RefreshTree();
            *filling = false;
            // Drops the set from an earlier preparation, so the dialog starts with all candidates.
            units->reset();
            trees->ActiveTree = trees->CustAreaTree;
            trees->ShowActiveTree();
        });
    };
    pick::RegisterPickDefinition(std::move(d));
}

std::unique_ptr<TPickDialog> MakeSelCustPicker(QWidget* parent, TvqDM* dataModule, int mode, const QString& kind)
{
    std::unique_ptr<TPickDialog> dialog(CreatePicker(PickerName, parent));
    if (!dialog) return dialog;
    // Context is filled before Prepare, so that the row rule finds mode and kind when rows are
    // tested. The kind is trimmed because the rule compares it with a trimmed KindNo.
    dialog->Context.insert(QLatin1String(ModeKey), mode == 2 ? 2 : 1);
    dialog->Context.insert(QLatin1String(KindKey), kind.trimmed());
    if (dataModule) dialog->SetCodeTableDispatch(&dataModule->CodeTableDispatch);
    dialog->request.multiple = true;
    dialog->request.canAppend = false;
    dialog->Prepare();
    return dialog;
}

} // namespace orvia::modules::customers
