// Keeps a deliverable linkable while it has no classes of its own yet.
