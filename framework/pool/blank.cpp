/*
 * An empty Update, so the component adds no behaviour of its own.
 */
#include "framework/pool/blank.h"

void Blank::Update() {}
