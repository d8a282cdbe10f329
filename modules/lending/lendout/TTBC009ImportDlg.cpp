#include "modules/lending/lendout/TTBC009ImportDlg.h"

namespace orvia::modules::lending {

TTBC009ImportDlg::TTBC009ImportDlg(QWidget* parent) : TTBC003ImportDlg(parent)
{
    setObjectName(QStringLiteral("ImportTBC009FromTBB001Dlg"));
    // A lend-out line keeps no remark of its own.
    DetailSourceFields.remove(QStringLiteral(",Memo"));
    DetailTargetFields.remove(QStringLiteral(",Memo"));
}

} // namespace orvia::modules::lending
