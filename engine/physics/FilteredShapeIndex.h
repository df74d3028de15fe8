// The broad phase of a physics world's moving shapes: one grid per shape filter, so that two shapes
// whose filters exclude each other are never looked at as a pair. A battle holds hundreds of units
// of one camp piled in the same few cells; in one shared index every step would test each of them
// against every other.
#pragma once

struct cpShape;
struct cpSpace;

namespace engine {

/// Gives `space` (empty, not stepping) a filtered index for its moving shapes and a spatial hash
/// for its static ones, both of cells `cellSize` wide. Pairs are reported to Chipmunk as a single
/// index reports them, less those its filters reject: shapes of one filter are paired within their
/// grid when the filter meets itself, shapes of two filters that can meet across their grids, and
/// every moving shape with the static ones. A shape whose filter changes (told by
/// NoteShapeFilterChanged) moves to its new grid at the next step. Past a bounded number of
/// filters, further ones share a grid that is paired with all.
void UseFilteredShapeIndex(cpSpace* space, double cellSize);

/// Tells the filtered index of the shape's space, if it has one, that the shape's filter changed:
/// the shape moves to the grid of its new filter at the next step.
void NoteShapeFilterChanged(cpShape* shape);

}  // namespace engine
