// The broad phase of a physics world's moving shapes: one spatial hash per shape filter, so that two
// shapes whose filters exclude each other are never looked at as a pair. A battle holds hundreds of
// units of one camp piled in the same few cells; in one shared hash every step would test each of
// them against every other.
#pragma once

struct cpSpace;

namespace engine {

/// Gives `space` (empty, not stepping) a filtered index for its moving shapes and a spatial hash
/// for its static ones, both of cells `cellSize` wide. Pairs are reported to Chipmunk exactly as a
/// single index reports them, less those its filters reject: shapes of one filter are paired within
/// their hash, shapes of two filters that can meet are paired across their hashes, and every moving
/// shape is paired with the static ones. A shape whose filter changes moves to its new hash at the
/// next step. Past a bounded number of filters, further ones share a hash that is paired with all.
void UseFilteredShapeIndex(cpSpace* space, double cellSize);

}  // namespace engine
