/*
 * Opens the card or the photos of a unit by its system number, using the owner's data module; a
 * blank number does nothing. The card is built anew for each call, while the photo form is kept
 * and refilled. A given `run` receives the prepared form in place of the modal showing.
 */
#include "modules/assets/common/UnitWindows.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "modules/assets/photos/TTCD021Form.h"

namespace orvia::modules::assets {

void ShowUnitCard(TvqBaseInputForm& owner, const QString& sysNo, const std::function<void(TTCD003_CardForm&)>& run)
{
    if (sysNo.trimmed().isEmpty()) return;
    TTCD003_CardForm card;
    card.setDataModule(owner.DataModule());
    card.LoadCard(sysNo);
    if (run) run(card);
    else owner.ShowChildModal(&card);
}

void ShowUnitPhotos(TvqBaseInputForm& owner, TTCD021Form*& kept, const QString& sysNo, const QString& itemName,
                    const std::function<void(TTCD021Form&)>& run)
{
    if (sysNo.trimmed().isEmpty()) return;
    if (!kept) {
        // The owner is the Qt parent and deletes the form, so the caller's pointer must not
        // outlive the owner.
        kept = new TTCD021Form(&owner);
        kept->setWindowFlags(Qt::Dialog);
    }
    kept->setDataModule(owner.DataModule());
    kept->SetAssetMode(true);
    kept->SetSysNo(sysNo);
    kept->SetItemName(itemName);
    if (run) run(*kept);
    else owner.ShowChildModal(kept);
}

} // namespace orvia::modules::assets
