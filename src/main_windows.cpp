namespace quarlton {

// Windows has no signal for a file past a size limit: a write beyond the
// disk's room fails like any other, so there is nothing to set up.
void setUpProcess() {}

}  // namespace quarlton
