/*
 * Presets the inherited picker with its own caption, size and a tree limited to the starting
 * system's branch.
 */
#include "modules/system/rights/TTAQ001_SelectObjectForm.h"

namespace orvia::modules::system {

TTAQ001_SelectObjectForm::TTAQ001_SelectObjectForm(QWidget* parent) : TTAQ001_SelectHandlerObjectForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_SelectObjectForm"));
    setCaption(QStringLiteral("选择对象"));
    resize(720, 455);
    SetTreeLimitedToNode(true);
}

} // namespace orvia::modules::system
