// The host program: opens a company's data and starts a class of a deliverable by name.
int main() { return 0; }
