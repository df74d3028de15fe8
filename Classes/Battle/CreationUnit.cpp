/*
 * Answers both half extents from the row held by `creation`.
 */
#include "Battle/CreationUnit.h"

#include "Data/CreationData.h"

float CreationUnit::GetHalfWidth() { return creation.data->halfWidth; }

float CreationUnit::GetHalfHeight() { return creation.data->halfHeight; }
