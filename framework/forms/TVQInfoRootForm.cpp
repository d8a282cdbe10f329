/*
 * Only names the form; all other behaviour comes from TvqRootForm.
 */
#include "framework/forms/TVQInfoRootForm.h"

namespace orvia {

TVQInfoRootForm::TVQInfoRootForm(QWidget* parent) : TvqRootForm(parent) { setObjectName(QStringLiteral("VQInfoRootForm")); }

} // namespace orvia
