// Declared properties by name, PropertyChanged and creation with a
// defaulted property against GObject, in process.
#include "property_pairs.h"
