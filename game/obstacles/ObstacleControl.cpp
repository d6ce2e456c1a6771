/*
 * Lists the segment spacing and the collider object for the inspector.
 */
#include "game/obstacles/ObstacleControl.h"

void ObstacleControl::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, dist, colliderObstacle); }
