/*
 * Hands the file name to the renderer and returns its result unchanged.
 */
#include "HostSnapshot.h"

#include "engine/render/Renderer.h"

bool HostSnapshot::Take(const std::string& file) { return engine::Renderer::snapshot(file); }
