#pragma once
// The zoom entries every print preview offers ("300=300%" … "-3=适合整页"):
// a factor in per cent, or -1 fit the width, -2 fit the height, -3 fit the page.

class QComboBox;
class QPrintPreviewWidget;

namespace orvia {

// Fills the box with the entries (the value of each as its item data) and chooses 100%.
void FillZoomBox(QComboBox& box);
// Zooms the preview as the box's entry at `index` says.
void ApplyZoomEntry(QPrintPreviewWidget& preview, const QComboBox& box, int index);

} // namespace orvia
