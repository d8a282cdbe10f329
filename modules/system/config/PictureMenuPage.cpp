/*
 * Keeps one program-wide factory and makes picture menu pages through it, so it must be set before
 * the first page is wanted.
 */
#include "modules/system/config/PictureMenuPage.h"

namespace orvia::modules::system {

namespace {
PictureMenuPageFactory& factory()
{
    static PictureMenuPageFactory f;
    return f;
}
} // namespace

void SetPictureMenuPageFactory(PictureMenuPageFactory f) { factory() = std::move(f); }

std::unique_ptr<IPictureMenuPage> CreatePictureMenuPage(QWidget* parent, TvqDM& dm)
{
    return factory() ? factory()(parent, dm) : nullptr;
}

} // namespace orvia::modules::system
