/*
 * Builds one of three product editors, places it on the given product and runs it until it closes.
 * The steps are shared once the editor exists: data module and object number, Initialize, the
 * query, then the hiding of actions for viewing. The editor is owned here and destroyed on return,
 * so `run` must not keep the reference.
 */
#include "modules/production/settings/ProductEditors.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/structure/TTEA002_2Form.h"
#include "modules/production/structure/TTEA011_2Form.h"
#include "modules/production/structure/TTEA013Form.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"

#include <memory>

namespace orvia::modules::production {

void RunProductEditor(TvqDM& dataModule, ProductEditor which, const QString& product, const std::function<void(TvqBaseInputForm&)>& run,
                      bool viewOnly)
{
    std::unique_ptr<TvqBaseInputForm> editor;
    switch (which) {
    case ProductEditor::BillOfMaterials:
        editor = std::make_unique<TTEA011_2Form>();
        editor->setWindowTitle(QStringLiteral("设置材料清单"));
        editor->resize(700, 500);
        break;
    case ProductEditor::Routing:
        editor = std::make_unique<TTEA002_2Form>();
        editor->setWindowTitle(QStringLiteral("设置工艺流程"));
        editor->resize(700, 500);
        break;
    case ProductEditor::SerialRules: {
        auto rules = std::make_unique<TTEA013Form>();
        // TargetPrdNo is set while the pointer still has the concrete type; after the move just
        // the base form is reachable.
        rules->TargetPrdNo = product;
        editor = std::move(rules);
        editor->setWindowTitle(QStringLiteral("设置产品序列号"));
        editor->resize(728, 500);
        break;
    }
    }
    editor->setDataModule(&dataModule);
    // The same object number serves the three editors.
    editor->ObjectNo = dataModule.GetObjectNoOfBillKind(QStringLiteral("TAF068_1"));
    editor->Initialize();
    // The product's own number, quoted as a literal of the condition.
    editor->Query(QStringLiteral("PrdWithinNo = ") + sql::quotedLiteral(product));
    // Done after Initialize and the query; an action that an editor does not have comes back null
    // and is skipped.
    if (viewOnly)
        for (const char* name : {"actAppend", "actEdit", "actDelete", "actPost", "actCancel", "actImport"})
            if (TAction* action = editor->Action(QString::fromLatin1(name))) action->setVisible(false);
    if (run) run(*editor);
    else editor->ShowModal();
}

} // namespace orvia::modules::production
