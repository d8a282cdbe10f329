#pragma once
// Closing the gaps that hidden controls leave on a panel of absolutely placed
// controls: after the function configuration has hidden what the product does
// not offer, the rows below a hidden band move up, band by band, unless the move
// would put them over a control that stays where it is. Only the panel's direct
// children take part; children held by a layout count as aligned and stay.

class QWidget;

namespace orvia {

void CompactPanelLayout(QWidget& panel);

} // namespace orvia
