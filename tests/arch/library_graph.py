#!/usr/bin/env python3
"""Checks that the project's libraries link in one direction only.

Reads the graph `cmake --graphviz` writes (configuring the tree into a scratch folder first when
given --source) and fails with the cycle it finds among the zem_* libraries. --print writes the
client's libraries and what each links, one line each, as docs/ARCHITECTURE.md shows them.
"""
import argparse
import os
import re
import subprocess
import sys

EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')


def read_graph(path):
    names, edges = {}, []
    with open(path) as f:
        for line in f:
            m = NODE.match(line)
            if m:
                names[m.group(1)] = m.group(2)
                continue
            m = EDGE.match(line)
            if m:
                edges.append((m.group(1), m.group(2)))
    graph = {}
    for a, b in edges:
        na, nb = names.get(a, a), names.get(b, b)
        if na.startswith("zem_") and nb.startswith("zem_"):
            graph.setdefault(na, set()).add(nb)
            graph.setdefault(nb, set())
    for n in names.values():
        if n.startswith("zem_"):
            graph.setdefault(n, set())
    return graph


def find_cycle(graph):
    """One cycle as a list of names (first == last), or None."""
    WHITE, GREY, BLACK = 0, 1, 2
    colour = {n: WHITE for n in graph}
    for start in sorted(graph):
        if colour[start] != WHITE:
            continue
        stack = [(start, iter(sorted(graph[start])))]
        path = [start]
        colour[start] = GREY
        while stack:
            node, children = stack[-1]
            child = next(children, None)
            if child is None:
                colour[node] = BLACK
                stack.pop()
                path.pop()
            elif colour[child] == GREY:
                return path[path.index(child):] + [child]
            elif colour[child] == WHITE:
                colour[child] = GREY
                stack.append((child, iter(sorted(graph[child]))))
                path.append(child)
    return None


def configure(source, scratch, generator):
    dot = os.path.join(scratch, "graph", "libraries.dot")
    os.makedirs(os.path.dirname(dot), exist_ok=True)
    cmd = ["cmake", "-S", source, "-B", scratch, "--graphviz=" + dot,
           "-DZEM_BUILD_TESTS=OFF", "-DZEM_BUILD_BENCH=OFF"]
    if generator:
        cmd += ["-G", generator]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stdout + run.stderr)
        sys.exit("configure failed")
    return dot


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dot", help="a graph written by cmake --graphviz")
    ap.add_argument("--source", help="configure this tree first (into --scratch)")
    ap.add_argument("--scratch")
    ap.add_argument("--generator")
    ap.add_argument("--print", action="store_true", help="list the client's libraries")
    args = ap.parse_args()
    dot = args.dot or configure(args.source, args.scratch, args.generator)
    graph = read_graph(dot)
    if not graph:
        sys.exit("no zem_* libraries in " + dot)
    if args.print:
        client = [n for n in graph if not n.startswith(("zem_platform_", "zem_server", "zem_holdem"))]
        for n in sorted(client):
            print(n, "->", " ".join(sorted(graph[n])))
    cycle = find_cycle(graph)
    if cycle:
        sys.exit("library cycle: " + " -> ".join(cycle))
    print(len(graph), "libraries, no cycle")


if __name__ == "__main__":
    main()
