#pragma once
// The windows of one registered unit, opened the same way from every list of
// units: its asset card, and its photos (the photo form made once per owner
// and kept with it). A unit that cannot be read throws before anything shows.

#include <QString>

#include <functional>

namespace orvia {
class TvqBaseInputForm;
}

namespace orvia::modules::assets {

class TTCD003_CardForm;
class TTCD021Form;

void ShowUnitCard(TvqBaseInputForm& owner, const QString& sysNo, const std::function<void(TTCD003_CardForm&)>& run);
void ShowUnitPhotos(TvqBaseInputForm& owner, TTCD021Form*& kept, const QString& sysNo, const QString& itemName,
                    const std::function<void(TTCD021Form&)>& run);

} // namespace orvia::modules::assets
