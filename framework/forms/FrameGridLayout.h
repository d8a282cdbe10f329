#pragma once
// What a frame of a grid needs of the form it sits on: the form itself and
// the operator's column layout of the frame's grid, kept under the frame's
// name (a form may hold one frame several times, each with a layout of its
// own). A layout is a matter of looks: failing to read it leaves the grid as
// it is.

class QObject;

namespace orvia {

class TDBGrid;
class TvqRootForm;

// The nearest form above the frame; none when it sits on no form.
TvqRootForm* OwnerFormOf(const QObject& frame);
void LoadFrameGridLayout(const QObject& frame, TDBGrid* grid);

} // namespace orvia
