/*
 * Copies the four scene-set lists into statics, on Awake and again on Start, so the last component
 * to publish wins.
 */
#include "game/track/SegmentsList.h"

void SegmentsList::Publish() {
  StaticavailableSegments = availableSegments;
  StaticavailableSegmentsOM = availableSegmentsOM;
  StaticavailableTransitions = availableTransitions;
  StaticavailableTransitionsOneColor = availableTransitionsOneColor;
}

void SegmentsList::Awake() {
  Publish();
}
void SegmentsList::Start() {
  Publish();
}

// Assigning empty lists also gives up the statics' shares in the templates.
void SegmentsList::ResetStatics() {
  StaticavailableSegments = {};
  StaticavailableSegmentsOM = {};
  StaticavailableTransitions = {};
  StaticavailableTransitionsOneColor = {};
}
