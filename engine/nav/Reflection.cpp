// What content sets on nav mesh agents, sources and surfaces.

#include "engine/content/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Lists the values content can give a source's role; a new one has to be added here as well.
ENGINE_REGISTER_ENUM(NavMeshSource::Role, Walkable, Obstacle, Ignore);

// Agent values are bound to setters, so loading content takes the same path as a change made in
// code.
ENGINE_REFLECT(NavMeshAgent, ENGINE_PROPERTY(speed, SetSpeed), ENGINE_PROPERTY(angularSpeed, SetAngularSpeed),
               ENGINE_PROPERTY(acceleration, SetAcceleration),
               ENGINE_PROPERTY(stoppingDistance, SetStoppingDistance),
               ENGINE_PROPERTY(autoBraking, SetAutoBraking),
               ENGINE_PROPERTY(updateRotation, SetUpdateRotation));

ENGINE_REFLECT(NavMeshSource, ENGINE_FIELD(role));

// These settings sit inside the surface as one field, so both reflections are needed to reach a
// value such as cellSize.
ENGINE_REFLECT(NavMeshBuildSettings, ENGINE_FIELD(agentRadius), ENGINE_FIELD(agentHeight),
               ENGINE_FIELD(agentClimb), ENGINE_FIELD(agentSlope), ENGINE_FIELD(cellSize),
               ENGINE_FIELD(cellHeight), ENGINE_FIELD(minRegionArea));
ENGINE_REFLECT(NavMeshSurface, ENGINE_FIELD(settings));

}  // namespace engine
