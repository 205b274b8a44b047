#pragma once

// Registers the treatment scenes by class name.
void registerTreatmentScenes();
